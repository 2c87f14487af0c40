#include "memo.h"

#include "qtext.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include <climits>

namespace lumbrisa {

namespace {
// Characters are counted in the code page, as the box's text goes on: a character the page
// lacks becomes one "?", even where it takes two UTF-16 units.
int Caracteres(const QString& texto) { return static_cast<int>(ToAnsi(texto).size()); }

// The first n characters so counted, never half of a surrogate pair.
QString Inicio(const QString& texto, int n) {
    qsizetype fim = 0;
    for (int i = 0; i < n && fim < texto.size(); ++i) {
        const bool par = texto.at(fim).isHighSurrogate() && fim + 1 < texto.size() && texto.at(fim + 1).isLowSurrogate();
        fim += par ? 2 : 1;
    }
    return texto.left(fim);
}

// The character a key event types: the first of its text, a pair of surrogates being one.
char32_t Primeiro(const QString& texto) {
    if (texto.size() > 1 && texto.at(0).isHighSurrogate() && texto.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(texto.at(0), texto.at(1));
    return texto.isEmpty() ? U'\0' : texto.at(0).unicode();
}
}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    // Tab moves to the next control, as in a dialog; the box takes no tabs.
    setTabChangesFocus(true);
}

int TMemo::Length() const { return Caracteres(toPlainText()); }

int TMemo::Room() const {
    if (MaxLength <= 0)
        return INT_MAX;
    const QTextCursor c = textCursor();
    const int ocupado = Length() - Caracteres(c.selectedText());
    return std::max(0, MaxLength - ocupado);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    QString texto = event->text();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const char32_t primeiro = Primeiro(texto);
    const bool caractere = enter || QChar::isPrint(primeiro) || primeiro == U'\t';
    const bool atalho = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!caractere || atalho) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }

    if (OnKeyPress) {
        const std::string ansi = enter ? std::string("\r") : ToAnsi(Inicio(texto, 1));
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

    const int espaco = Room();
    if (espaco < 1) {
        event->accept();  // full: the character is refused
        return;
    }
    // One key may type several characters (a flag, a dead key before a letter it does not
    // combine with): what fits goes in.
    if (!enter && Caracteres(texto) > espaco) {
        insertPlainText(Inicio(texto, espaco));
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    const int espaco = Room();
    if (Caracteres(event->commitString()) > espaco) {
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
