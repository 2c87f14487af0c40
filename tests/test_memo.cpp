// The input box holds at most MaxLength characters however they come in (typed, pasted,
// dropped, from an input method), and a typed character passes OnKeyPress first.
#include "memo.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

using namespace lumbrisa;

namespace {

// Sends a press and then a release, as a real keystroke would. sendEvent delivers each one before
// it returns, so the box has already changed when the caller checks it, and the events can live on
// the stack.
void Tecla(TMemo& m, int key, const QString& texto, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, texto);
    QApplication::sendEvent(&m, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, texto);
    QApplication::sendEvent(&m, &release);
}

// Types one key per UTF-16 unit. Only a to z get a real key code ('c' gives Key_A + 2); the rest
// go as Key_unknown and rely on the event's text. A character of two units would be split in half
// here, so tests with emoji call Tecla themselves.
void Digita(TMemo& m, const QString& texto) {
    for (QChar c : texto)
        Tecla(m, c.unicode() >= 'a' && c.unicode() <= 'z' ? Qt::Key_A + (c.unicode() - 'a') : Qt::Key_unknown,
              QString(c));
}

class Memo : public ::testing::Test {
protected:
    // The expected texts below are all worked out from this limit of 10.
    void SetUp() override { memo.MaxLength = 10; }
    TMemo memo;
};

}  // namespace

TEST_F(Memo, TypingStopsAtTheLimit) {
    Digita(memo, QStringLiteral("abcdefghijklm"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abcdefghij"));
    Tecla(memo, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abcdefghij"));  // not even a line break
    // Taking one away makes room for one again.
    Tecla(memo, Qt::Key_Backspace, QString());
    // Nine characters are left after the backspace, so "x" is the tenth and "y" is refused.
    Digita(memo, QStringLiteral("xy"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("abcdefghix"));
}

// One key can type several characters (a flag is two, a dead key and a letter that do not
// combine are two): what fits goes in, the rest is refused.
TEST_F(Memo, AKeyThatTypesSeveralCharactersTypesWhatFits) {
    Digita(memo, QStringLiteral("abcdefgh"));
    // The flag is two code points of two UTF-16 units each. It counts two, which takes the eight
    // letters to 10 and leaves no room for "xy".
    Tecla(memo, Qt::Key_unknown, QString::fromUtf8("\xF0\x9F\x87\xA7\xF0\x9F\x87\xB7xy"));
    EXPECT_EQ(memo.Length(), 10);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("abcdefgh\xF0\x9F\x87\xA7\xF0\x9F\x87\xB7"));
}

TEST_F(Memo, TypingOverASelectionAtTheLimitReplacesIt) {
    memo.setPlainText(QStringLiteral("abcdefghij"));
    memo.selectAll();
    Digita(memo, QStringLiteral("z"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("z"));
}

TEST_F(Memo, PastingKeepsWhatFits) {
    struct Caso {
        QString antes;
        int selecaoInicio, selecaoFim;
        QString colado;
        QString depois;
    };
    // Room is 10 less the characters that stay. In the last row "ab" leaves 8, filled by 1, break,
    // 2, break, 3, break, 4, 5; the pair \r\n is one break, as are the lone \r and \n.
    const Caso casos[] = {
        {"", 0, 0, "0123456789ABCDEF", "0123456789"},
        {"abc", 3, 3, "0123456789", "abc0123456"},
        {"abcdefghij", 3, 3, "XYZ", "abcdefghij"},
        {"abcdefghij", 2, 5, "0123456", "ab012fghij"},  // the selection's room and no more
        {"ab", 2, 2, "1\r\n2\r3\n4567890", "ab1\n2\n3\n45"},  // a line break counts one
    };
    for (const Caso& caso : casos) {
        memo.setPlainText(caso.antes);
        QTextCursor c = memo.textCursor();
        c.setPosition(caso.selecaoInicio);
        // KeepAnchor moves only the caret end, so the text between the two positions becomes
        // selected. When both are equal there is no selection, just a caret.
        c.setPosition(caso.selecaoFim, QTextCursor::KeepAnchor);
        memo.setTextCursor(c);
        QApplication::clipboard()->setText(caso.colado);
        memo.paste();
        EXPECT_EQ(memo.toPlainText(), caso.depois) << caso.colado.toStdString();
        EXPECT_LE(memo.Length(), 10);
    }
}

TEST_F(Memo, KeyboardPasteAndInputMethodAreHeldToo) {
    QApplication::clipboard()->setText(QStringLiteral("0123456789ABC"));
    // Control+V carries the control character 0x16 as its text; the result shows that it pastes
    // and that this character does not end up in the box.
    Tecla(memo, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("0123456789"));

    memo.clear();
    memo.setPlainText(QStringLiteral("abcdefgh"));
    memo.moveCursor(QTextCursor::End);
    QInputMethodEvent composto;
    // Three characters are committed at once with room for two, so the last one is cut.
    composto.setCommitString(QString::fromUtf8("ãõé"));
    QApplication::sendEvent(&memo, &composto);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("abcdefghãõ"));
}

TEST_F(Memo, OnKeyPressSeesTheEightBitCharacterAndCanDiscardIt) {
    std::vector<int> vistas;
    memo.OnKeyPress = [&](char& Key) {
        // The cast keeps bytes above 127 positive where char is signed: "ç" is recorded as 0xE7,
        // not as a negative number.
        vistas.push_back(static_cast<unsigned char>(Key));
        if (Key == 13)
            Key = 0;
    };
    Digita(memo, QString::fromUtf8("aç"));
    Tecla(memo, Qt::Key_Return, QStringLiteral("\r"));
    Tecla(memo, Qt::Key_Left, QString());  // not a character: not reported
    EXPECT_EQ(vistas, (std::vector<int>{'a', 0xE7, 13}));
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("aç"));
}

TEST_F(Memo, TabLeavesTheBox) {
    EXPECT_TRUE(memo.tabChangesFocus());
}

// A character the code page lacks is one "?" in the box's text, and counts one toward the
// limit however many UTF-16 units it takes: an emoji (two units) as much as a "ĉ" (one).
TEST_F(Memo, ACharacterOutsideTheCodePageCountsOneAsItsQuestionMark) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600, outside the BMP
    const QString ce = QString::fromUtf8("ĉ");
    enum Como { Digitado, Colado, Composto };
    // In "typed after emojis" the five emoji are ten UTF-16 units but five characters, so "abcde"
    // still fits.
    const struct Caso {
        const char* nome;
        QString antes;
        Como como;
        QString entra;
        QString depois;
    } casos[] = {
        {"typed into the last room", "abcdefghi", Digitado, emoji, "abcdefghi" + emoji},
        {"typed when full", "abcdefghi" + emoji, Digitado, emoji, "abcdefghi" + emoji},
        {"typed after emojis", emoji + emoji + emoji + emoji + emoji, Digitado, "abcdefg", emoji.repeated(5) + "abcde"},
        {"one-unit character", "abcdefghi", Digitado, ce + ce, "abcdefghi" + ce},
        {"pasted", "", Colado, "0123456" + emoji.repeated(4), "0123456" + emoji.repeated(3)},
        {"pasted after emojis", emoji.repeated(8), Colado, "abc", emoji.repeated(8) + "ab"},
        {"input method", "abcdefgh", Composto, emoji.repeated(3), "abcdefgh" + emoji.repeated(2)},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        memo.setPlainText(caso.antes);
        memo.moveCursor(QTextCursor::End);
        switch (caso.como) {
        case Digitado:
            for (qsizetype i = 0; i < caso.entra.size(); ++i) {
                // A surrogate pair must arrive in a single key press, so both units are sent
                // together and the index then skips the second.
                const qsizetype n = caso.entra.at(i).isHighSurrogate() ? 2 : 1;
                Tecla(memo, Qt::Key_unknown, caso.entra.mid(i, n));
                i += n - 1;
            }
            break;
        case Colado:
            QApplication::clipboard()->setText(caso.entra);
            memo.paste();
            break;
        case Composto: {
            QInputMethodEvent composto;
            composto.setCommitString(caso.entra);
            QApplication::sendEvent(&memo, &composto);
            break;
        }
        }
        EXPECT_EQ(memo.toPlainText().toStdString(), caso.depois.toStdString());
        // ToAnsi gives one byte per character, with "?" for those outside the code page, so its
        // size must agree with Length.
        EXPECT_EQ(memo.Length(), static_cast<int>(ToAnsi(memo.toPlainText()).size()));
        EXPECT_LE(memo.Length(), 10);
    }
}

TEST_F(Memo, OnKeyPressSeesAQuestionMarkForACharacterOutsideTheCodePage) {
    std::vector<int> vistas;
    memo.OnKeyPress = [&](char& Key) { vistas.push_back(static_cast<unsigned char>(Key)); };
    Tecla(memo, Qt::Key_unknown, QString::fromUtf8("\xF0\x9F\x98\x80"));
    Tecla(memo, Qt::Key_unknown, QString::fromUtf8("ĉ"));
    // The emoji is reported once, not once per UTF-16 unit.
    EXPECT_EQ(vistas, (std::vector<int>{'?', '?'}));
    EXPECT_EQ(ToAnsi(memo.toPlainText()), "??");
}
