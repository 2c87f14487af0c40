// Captions that come from the interface texts show as the data writes them: plain text, never
// markup, with "&" marking the access key (the next character underlined, the "&" itself
// not shown, "&&" one "&"), on the mode labels and the three buttons alike; a label is as
// wide as its text is shown.
#include "janela_viva.h"

#include <QFontMetrics>

#include <algorithm>
#include <optional>

using namespace lumbrisa;
using teste::JanelaViva;

namespace {

// Where a picture differs from its background colour.
struct Tinta {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool Vazia() const { return right < 0; }
    int Largura() const { return right - left + 1; }
};

Tinta Onde(const QImage& img, QRgb fundo, QRect area) {
    Tinta t;
    area &= img.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFFu) != (fundo & 0xFFFFFFu)) {
                t.left = std::min(t.left, x);
                t.right = std::max(t.right, x);
                t.top = std::min(t.top, y);
                t.bottom = std::max(t.bottom, y);
            }
    return t;
}

class Legendas : public JanelaViva {
protected:
    bool AbreJanela() override { return false; }
    void SetUp() override {
        JanelaViva::SetUp();
        if (HasFatalFailure()) return;
        Arquivo("dados/msg.txt",
                "tradpalavra=A&B\r\ntradfrase=<b>P</b>\r\ntodaslinguas=Todas\r\n"
                "bcopiar=A&B\r\nbimprimir=<b>P</b>\r\nbtraduzir=A&&B\r\n");
        Abre();
    }

    // The control as it paints itself, and the colour it paints where there is no caption.
    struct Quadro {
        QImage img;
        QRgb fundo;
        QRect dentro;  // inside the buttons' frame
    };
    static Quadro Pinta(QWidget* w) {
        const QImage img = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const bool botao = qobject_cast<TGradBtn*>(w) != nullptr;
        return {img, botao ? qRgb(153, 51, 0) : w->palette().color(QPalette::Window).rgb(),
                botao ? img.rect().adjusted(2, 2, -2, -2) : img.rect()};
    }
    static Tinta TintaDe(const Quadro& q, std::optional<QRect> area = std::nullopt) {
        return Onde(q.img, q.fundo, area.value_or(q.dentro) & q.dentro);
    }
    // The same control painted with another caption, the way it was made.
    static Quadro ComTexto(QWidget* w, const QString& texto) {
        if (auto* b = qobject_cast<TGradBtn*>(w))
            b->setText(texto);
        else
            static_cast<QLabel*>(w)->setText(texto);
        return Pinta(w);
    }
};

}  // namespace

TEST_F(Legendas, AnAmpersandMarksTheAccessKeyOnLabelsAndButtons) {
    for (QWidget* w : std::initializer_list<QWidget*>{j->lPalavra, j->bCopiar}) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(ToAnsi(w->property("text").toString()), "A&B");  // kept as written
        const Quadro am = Pinta(w);
        const QFontMetrics medida(w->font());
        const Quadro ab = ComTexto(w, QStringLiteral("AB"));
        const Tinta letras = TintaDe(ab);
        ASSERT_FALSE(letras.Vazia());

        // The letters of "AB" exactly where "AB" has them, no "&" between them...
        for (int y = 0; y <= letras.bottom; ++y)
            for (int x = 0; x < ab.img.width(); ++x)
                ASSERT_EQ(am.img.pixel(x, y), ab.img.pixel(x, y)) << x << "," << y;
        // ...and a line under the B alone.
        const Tinta linha = TintaDe(am, QRect(0, letras.bottom + 1, am.img.width(), am.img.height()));
        ASSERT_FALSE(linha.Vazia());
        EXPECT_GE(linha.left, letras.left + medida.horizontalAdvance(QStringLiteral("A")) - 1);
        EXPECT_LE(linha.right, letras.right + 1);
    }
}

TEST_F(Legendas, TwoAmpersandsShowOneAndNothingIsUnderlined) {
    QWidget* w = j->bTraduzir;
    const Quadro amm = Pinta(w);
    const int e = QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("&"));
    const Tinta ab = TintaDe(ComTexto(w, QStringLiteral("AB")));
    const Tinta tres = TintaDe(amm);
    EXPECT_GE(tres.Largura(), ab.Largura() + e - 2);
    EXPECT_LE(tres.Largura(), ab.Largura() + e + 2);
    EXPECT_LE(tres.bottom, ab.bottom);
}

TEST_F(Legendas, MarkupIsShownAsTextNotApplied) {
    for (QWidget* w : std::initializer_list<QWidget*>{j->lFrase, j->bImprimir}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const Tinta tinta = TintaDe(Pinta(w));
        // Every character of "<b>P</b>" is there, not a bold "P" alone.
        const int largura = QFontMetrics(w->font()).horizontalAdvance(QStringLiteral("<b>P</b>"));
        EXPECT_GE(tinta.Largura(), largura - 4);
    }
}

TEST_F(Legendas, ALabelIsAsWideAsItsTextIsShown) {
    const QFontMetrics medida(j->lPalavra->font());
    EXPECT_EQ(j->lPalavra->width(), medida.horizontalAdvance(QStringLiteral("AB")));
    EXPECT_EQ(j->lFrase->width(), medida.horizontalAdvance(QStringLiteral("<b>P</b>")));
    EXPECT_EQ(j->lPalavra->height(), 15);
    EXPECT_EQ(j->lPalavra->pos(), QPoint(23, 91));
}

TEST(Rotulo, TheSizeOfACaptionIsThatOfItsTextWithoutTheAccessKeyMarks) {
    const struct {
        const char* legenda;
        const char* mostrado;
    } casos[] = {
        {"Palavra", "Palavra"}, {"&Palavra", "Palavra"}, {"Pala&vra", "Palavra"}, {"A&&B", "A&B"},
        {"&&&A", "&A"},         {"AB&", "AB"},           {"<i>x</i>", "<i>x</i>"},
    };
    TLabel rotulo;
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(12);
    fonte.setBold(true);
    rotulo.setFont(fonte);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.legenda);
        rotulo.setText(QString::fromLatin1(caso.legenda));
        EXPECT_EQ(rotulo.sizeHint().width(), rotulo.fontMetrics().horizontalAdvance(QString::fromLatin1(caso.mostrado)));
    }
}
