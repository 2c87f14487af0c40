// The default error report and its guard, and message boxes over Qt: flags to icon, buttons
// and default button, answers back, texts shown as plain text.
#include "application.h"
#include "boxes.h"
#include "exceptions.h"
#include "msgbox.h"
#include "qtext.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace lumbrisa;

namespace {

// Sets the application title before each test, because the guard tests expect the error box to
// carry it as its caption.
class Titulo : public ::testing::Test {
protected:
    void SetUp() override { SetApplicationTitle("Lumbrisa"); }
};

}  // namespace

TEST_F(Titulo, EveryKindOfEscapeReachesTheBoxAndTheCallerGoesOn) {
    struct Caso {
        std::function<void()> lanca;
        std::string texto;
    };
    // The cases run from the program's own exceptions through a standard one, whose 8-bit text
    // must arrive byte for byte, to a thrown int, which carries no message and so gives "Unknown
    // error".
    const Caso casos[] = {
        {[] { throw EFOpenError("/x/dados/dics.txt"); }, "Cannot open file /x/dados/dics.txt"},
        {[] { throw EInvalidGraphic(); }, "Bitmap image is not valid"},
        {[] { throw EListError(-1); }, "List index out of bounds (-1)"},
        {[] { throw std::runtime_error("falhou \xE7"); }, "falhou \xE7"},
        {[] { throw 42; }, "Unknown error"},
    };
    for (const Caso& caso : casos) {
        // A new recorder for each case, so the count of one below covers this case's box alone.
        Caixas caixas;
        bool depois = false;
        // Guard only wraps the callable; the second pair of parentheses runs it, and the throw
        // happens there.
        Guard(caso.lanca)();
        depois = true;  // reached: nothing escaped the guard
        ASSERT_TRUE(depois);
        ASSERT_EQ(caixas.vistas.size(), 1u) << caso.texto;
        EXPECT_EQ(caixas.vistas[0].texto, caso.texto);
        EXPECT_EQ(caixas.vistas[0].titulo, "Lumbrisa");
        EXPECT_EQ(caixas.vistas[0].flags, MB_OK | MB_ICONERROR);
    }
}

TEST_F(Titulo, HandlerConnectedToASignalIsGuardedAndGetsItsArguments) {
    Caixas caixas;
    QPushButton botao;
    // A button that is not checkable ignores setChecked, and toggled would not be emitted.
    botao.setCheckable(true);
    bool recebido = false;
    int semArgumentos = 0;
    QObject::connect(&botao, &QPushButton::toggled, &botao, Guard([&](bool ligado) {
                         recebido = ligado;
                         throw Exception("no meio do sinal");
                     }));
    // Connected second, so it runs after the handler that throws. It also shows that a guarded
    // handler may take fewer arguments than the signal sends.
    QObject::connect(&botao, &QPushButton::toggled, &botao, Guard([&] { ++semArgumentos; }));
    // The button starts unchecked, so this emits toggled(true) once. Both handlers run inside the
    // call, and their results can be checked right after it.
    botao.setChecked(true);
    EXPECT_TRUE(recebido);
    EXPECT_EQ(semArgumentos, 1);  // the next handler of the same signal still ran
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].texto, "no meio do sinal");
}

TEST_F(Titulo, NothingThrownShowsNothing) {
    Caixas caixas;
    int vezes = 0;
    RunGuarded([&] { ++vezes; });
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(caixas.vistas.empty());
}

TEST(Application, TitleIsTheNameQtGivesItsOwnDialogs) {
    SetApplicationTitle("Lumbrisa");
    EXPECT_EQ(ApplicationTitle(), "Lumbrisa");
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Lumbrisa"));
}

namespace {

// What was read from a box while it was up. The initial values differ from those the tests expect,
// so a box that was never found cannot pass for a correct one.
struct BoxSeen {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::WindowModality modality = Qt::NonModal;
};

// Shows a real box, looks at it once it is up, and closes it with the given key.
int ShowAndAnswer(const std::string& text, unsigned flags, int key, BoxSeen& seen) {
    // Queued before the call below, which blocks until the box is answered; the box's own event
    // loop then runs this. The reference to seen stays valid because the caller is still waiting.
    QTimer::singleShot(0, [&seen, key] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.format = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            seen.buttons.push_back(box->standardButton(b));
        // Without a default button the field keeps NoButton.
        if (box->defaultButton())
            seen.defaultButton = box->standardButton(box->defaultButton());
        seen.modality = box->windowModality();
        // The key goes last, since it closes the box. sendEvent delivers it at once, so an event
        // on the stack is enough.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
    });
    return MessageBox(nullptr, text, "Lumbrisa", flags);
}

}  // namespace

TEST(MessageBox, CloseQuestionHasYesNoWithNoAsDefault) {
    BoxSeen seen;
    const int answer = ShowAndAnswer("Deseja fechar?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL,
                                     Qt::Key_Return, seen);
    EXPECT_EQ(answer, IDNO);  // Enter takes the default button
    EXPECT_EQ(seen.title, QStringLiteral("Lumbrisa"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    ASSERT_EQ(seen.buttons.size(), 2);
    // Looked up by value, because the order of the buttons depends on the platform's style.
    EXPECT_TRUE(seen.buttons.contains(QMessageBox::Yes));
    EXPECT_TRUE(seen.buttons.contains(QMessageBox::No));
    EXPECT_EQ(seen.defaultButton, QMessageBox::No);
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

TEST(MessageBox, YesWithoutSecondDefaultAndErrorBoxWithOk) {
    BoxSeen pergunta;
    // Without MB_DEFBUTTON2 the first button is the default, so the same Enter key now answers
    // Yes.
    EXPECT_EQ(ShowAndAnswer("?", MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, pergunta), IDYES);
    EXPECT_EQ(pergunta.defaultButton, QMessageBox::Yes);

    BoxSeen erro;
    EXPECT_EQ(ShowAndAnswer("Cannot open file /x", MB_OK | MB_ICONERROR, Qt::Key_Return, erro), IDOK);
    EXPECT_EQ(erro.icon, QMessageBox::Critical);
    EXPECT_EQ(erro.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

TEST(MessageBox, TextIsPlainEightBitText) {
    // An interface text may hold markup; a box shows it as it is written.
    BoxSeen seen;
    ShowAndAnswer("<b>Impress\xE3o</b> & mais", MB_OK | MB_ICONERROR, Qt::Key_Return, seen);
    // With Qt's automatic format the tags would be taken as markup and the word drawn bold.
    EXPECT_EQ(seen.format, Qt::PlainText);
    EXPECT_EQ(seen.text, QString::fromUtf8("<b>Impressão</b> & mais"));
}

TEST(MessageBox, HookAnswersInsteadOfTheBox) {
    // The recorder is given the answer to return, so no timer or key press is needed here.
    Caixas caixas(IDYES);
    EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_YESNO), IDYES);
    ASSERT_EQ(caixas.vistas.size(), 1u);
    EXPECT_EQ(caixas.vistas[0].flags, MB_YESNO);
}
