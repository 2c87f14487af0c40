// TMemo: a plain-text input box of several lines that holds at most MaxLength characters,
// whether they are typed, pasted or dropped (a character the code page lacks counts one, as
// the "?" it becomes), and hands each typed character to OnKeyPress first, which may change
// it or discard it (set it to 0).
#pragma once

#include <QPlainTextEdit>

#include <functional>

namespace lumbrisa {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    int MaxLength = 0;  // 0: no limit
    std::function<void(char& Key)> OnKeyPress;  // the 8-bit character; Enter is 13

    int Length() const;  // characters held, counted in the code page; a line break counts one

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int Room() const;  // characters that still fit in place of the selection
};

}  // namespace lumbrisa
