#include "memo.h"

#include "qtext.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <climits>

namespace lumbrisa {

namespace {
// The first n characters, never half of a surrogate pair.
QString Inicio(const QString& texto, int n) {
    QString parte = texto.left(n);
    if (!parte.isEmpty() && parte.back().isHighSurrogate())
        parte.chop(1);
    return parte;
}
}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves to the next control, as in a dialog; the box takes no tabs.
    setTabChangesFocus(true);
}

int TMemo::Length() const { return document()->characterCount() - 1; }

int TMemo::Room() const {
    if (MaxLength <= 0)
        return INT_MAX;
    const QTextCursor c = textCursor();
    const int ocupado = Length() - (c.selectionEnd() - c.selectionStart());
    return std::max(0, MaxLength - ocupado);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    QString texto = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool caractere = enter || (!texto.isEmpty() && (texto.at(0).isPrint() || texto.at(0) == u'\t'));
    const bool atalho = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!caractere || atalho) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }

    if (OnKeyPress) {
        const std::string ansi = enter ? std::string("\r") : ToAnsi(texto.left(1));
        char tecla = ansi.empty() ? '\0' : ansi[0];
        const char original = tecla;
        OnKeyPress(tecla);
        if (tecla == '\0') {
            event->accept();
            return;
        }
        if (tecla != original) {
            if (Room() < 1) {
                event->accept();
                return;
            }
            insertPlainText(tecla == '\r' ? QStringLiteral("\n") : FromAnsi(std::string(1, tecla)));
            event->accept();
            return;
        }
    }

    if (Room() < 1) {
        event->accept();  // full: the character is refused
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    const int espaco = Room();
    if (event->commitString().size() > espaco) {
        QInputMethodEvent cortado(event->preeditString(), event->attributes());
        cortado.setCommitString(Inicio(event->commitString(), espaco), event->replacementStart(),
                                event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cortado);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (!source)
        return;
    // Counted as the box will hold it: CR LF and a lone CR make one line break each.
    QString texto = source->text();
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QMimeData cortado;
    cortado.setText(Inicio(texto, Room()));
    QPlainTextEdit::insertFromMimeData(&cortado);
}

}  // namespace lumbrisa
