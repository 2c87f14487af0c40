#include "lumbrisa_traducao.h"

#include "application.h"
#include "idiomas.h"
#include "qtext.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>

#include <filesystem>
#include <system_error>

// The pictures live in a static library: nothing would pull them into the program unless
// someone names them. Outside every namespace, as the resource's symbol is.
static void RegistraFiguras() {
#ifdef LUMBRISA_FIGURAS
    static const bool feito = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)feito;
#endif
}

namespace lumbrisa {

TformTraducao* formTraducao = nullptr;

namespace {

// Flag slots: one per language and one for the world flag.
constexpr int kMaxIdiomas = 50;
constexpr int kAlturaRecolhida = 172;

QFont Arial(int pixels, bool negrito = false) {
    QFont fonte(QStringLiteral("Arial"));
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

// The rows of the language lists are 16 pixels high, whatever the font would ask.
class LinhaIdioma : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
    }
};

// The list drops down below its box, as a drop-down list does, instead of opening over it
// with the chosen item placed on the box.
class EstiloLista : public QProxyStyle {
public:
    explicit EstiloLista(const QString& base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retorno) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, retorno);
    }
};

QComboBox* ListaDeIdiomas(QWidget* dono, const char* nome, int x, int y) {
    auto* lista = new QComboBox(dono);
    auto* estilo = new EstiloLista(QApplication::style()->name());
    estilo->setParent(lista);
    lista->setStyle(estilo);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setEditable(false);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->setGeometry(x, y, 162, 22);
    lista->setFont(Arial(13));
    lista->setMaxVisibleItems(8);
    lista->setItemDelegate(new LinhaIdioma(lista));
    lista->setCursor(Qt::PointingHandCursor);
    return lista;
}

QLabel* Rotulo(QLabel* rotulo, const char* nome, const QString& texto, int x, int y, int w, int h) {
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setFont(Arial(12, true));
    rotulo->setText(texto);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rotulo->setGeometry(x, y, w, h);
    return rotulo;
}

QRadioButton* BotaoDeModo(QWidget* dono, const char* nome, int x, int y) {
    auto* botao = new QRadioButton(dono);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setGeometry(x, y, 14, 12);
    // A button fills with its own background role; the brown square goes behind the
    // indicator as the window's colour.
    botao->setBackgroundRole(QPalette::Window);
    botao->setAutoFillBackground(true);
    QPalette cores = botao->palette();
    cores.setColor(QPalette::Window, QColor(153, 102, 51));
    botao->setPalette(cores);
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
}

TGradBtn* Botao(QWidget* dono, const char* nome, int x, int y, int w, int h) {
    auto* botao = new TGradBtn(dono);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setText(QString::fromLatin1(nome));
    botao->setGeometry(x, y, w, h);
    botao->SetFaceColor(QColor(153, 51, 0));
    botao->SetHighlightColor(QColor(204, 153, 102));
    botao->SetShadowColor(Qt::black);
    botao->SetCaptionColor(Qt::white);
    botao->SetFrameWidth(2);
    botao->setFont(Arial(13, true));
    botao->setCursor(Qt::PointingHandCursor);
    return botao;
}

TLabel* AreaDeClique(QWidget* dono, const char* nome, int x, int y) {
    auto* area = new TLabel(dono);
    area->setObjectName(QString::fromLatin1(nome));
    area->setGeometry(x, y, 16, 18);
    area->setCursor(Qt::PointingHandCursor);
    return area;
}

// The label keeps its height; its width follows its text.
void AjustaLargura(QLabel* rotulo) {
    rotulo->resize(rotulo->fontMetrics().horizontalAdvance(rotulo->text()), rotulo->height());
}

// Releases the settings object at the end of the step that made it, however the step ends.
struct LiberaIni {
    std::unique_ptr<TIniFile>& ini;
    ~LiberaIni() { ini.reset(); }
};

}  // namespace

std::string TformTraducao::ArquivoDeConfiguracao() {
    std::error_code erro;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", erro);
    return ChangeFileExt(erro ? std::string("lumbrisa") : exe.string(), ".ini");
}

TformTraducao::TformTraducao(const std::string& pastaPrograma, const std::string& arquivoIni, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), pastaPrograma_(pastaPrograma), arquivoIni_(arquivoIni) {
    ::RegistraFiguras();
    CriaComponentes();
    RunGuarded([this] { FormCreate(this); });
}

TformTraducao::~TformTraducao() {
    RunGuarded([this] { FormDestroy(this); });
    if (formTraducao == this)
        formTraducao = nullptr;
}

void TformTraducao::CriaComponentes() {
    setObjectName(QStringLiteral("formTraducao"));
    setWindowTitle(QStringLiteral("formTraducao"));
    setFont(Arial(13));
    resize(450, kAlturaRecolhida);

    // Made first, so it lies under every other control; it takes no mouse events, which
    // belong to the window's own surface.
    iFundo = new QLabel(this);
    iFundo->setObjectName(QStringLiteral("iFundo"));
    iFundo->setAttribute(Qt::WA_TransparentForMouseEvents);
    iFundo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QPixmap fundo(QStringLiteral(":/fundo.bmp"));
    iFundo->setPixmap(fundo);
    iFundo->setGeometry(0, 0, fundo.isNull() ? 450 : fundo.width(), fundo.isNull() ? 450 : fundo.height());

    Label1 = Rotulo(new QLabel(this), "Label1", QStringLiteral("Traduzir de"), 201, 11, 64, 15);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    ciOrigem = ListaDeIdiomas(this, "ciOrigem", 200, 25);
    Label2 = Rotulo(new QLabel(this), "Label2", QStringLiteral("para"), 201, 46, 26, 15);
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
    ciDestino = ListaDeIdiomas(this, "ciDestino", 200, 61);

    rbPalavra = BotaoDeModo(this, "rbPalavra", 8, 92);
    rbPalavra->setChecked(true);
    lPalavra = static_cast<TLabel*>(Rotulo(new TLabel(this), "lPalavra", QStringLiteral("lPalavra"), 23, 91, 46, 15));
    lPalavra->setCursor(Qt::PointingHandCursor);
    AjustaLargura(lPalavra);
    rbFrase = BotaoDeModo(this, "rbFrase", 156, 92);
    lFrase = static_cast<TLabel*>(Rotulo(new TLabel(this), "lFrase", QStringLiteral("lFrase"), 171, 91, 35, 15));
    lFrase->setCursor(Qt::PointingHandCursor);
    AjustaLargura(lFrase);

    ePalavra = new TMemo(this);
    ePalavra->setObjectName(QStringLiteral("ePalavra"));
    ePalavra->setGeometry(8, 109, 353, 41);
    ePalavra->MaxLength = 1024;
    ePalavra->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ePalavra->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    bTraduzir = Botao(this, "bTraduzir", 367, 109, 76, 41);
    iMinimize = AreaDeClique(this, "iMinimize", 399, 10);
    iClose = AreaDeClique(this, "iClose", 419, 10);

    htmlViewer = new THTMLViewer(this);
    htmlViewer->setObjectName(QStringLiteral("htmlViewer"));
    htmlViewer->setGeometry(6, 176, 438, 236);

    bCopiar = Botao(this, "bCopiar", 6, 416, 147, 27);
    bImprimir = Botao(this, "bImprimir", 294, 416, 147, 27);

    setTabOrder(ePalavra, ciOrigem);
    setTabOrder(ciOrigem, ciDestino);
    setTabOrder(ciDestino, htmlViewer);
    setTabOrder(htmlViewer, rbPalavra);
    setTabOrder(rbPalavra, rbFrase);
    setTabOrder(rbFrase, bTraduzir);
    setTabOrder(bTraduzir, bCopiar);
    setTabOrder(bCopiar, bImprimir);

    PopupMenu = new TRxPopupMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenu->LeftMargin = 32;
    pmPalavra = PopupMenu->addAction(FromAnsi("Traduzir palavra"));
    pmPalavra->setObjectName(QStringLiteral("pmPalavra"));
    pmFrases = PopupMenu->addAction(FromAnsi("Tradu\xE7\xE3o simplificada de frases"));
    pmFrases->setObjectName(QStringLiteral("pmFrases"));
    N1 = PopupMenu->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    menuClose = PopupMenu->addAction(FromAnsi("&Encerrar o Programa"));
    menuClose->setObjectName(QStringLiteral("menuClose"));
    PopupMenu->SetDefaultItem(pmPalavra);

    RxTrayIcon1 = new TRxTrayIcon(this);
    RxTrayIcon1->setObjectName(QStringLiteral("RxTrayIcon1"));
    RxTrayIcon1->SetIcon(QIcon(QStringLiteral(":/trayicon.png")));
    RxTrayIcon1->SetPopupMenu(PopupMenu);

    AppEvents = new TAppEvents(this);
    AppEvents->setObjectName(QStringLiteral("AppEvents"));
    AppEvents->SetShowHint(false);

    // Every handler runs under the guard: what it throws is reported and the program goes on.
    connect(lPalavra, &TLabel::Click, this, Guard([this] { lPalavraClick(lPalavra); }));
    connect(lFrase, &TLabel::Click, this, Guard([this] { lFraseClick(lFrase); }));
    // The click of a mode button comes only when it becomes checked.
    connect(rbPalavra, &QRadioButton::toggled, this, Guard([this](bool ligado) { if (ligado) rbClick(rbPalavra); }));
    connect(rbFrase, &QRadioButton::toggled, this, Guard([this](bool ligado) { if (ligado) rbClick(rbFrase); }));
    ePalavra->OnKeyPress = Guard([this](char& Key) { ePalavraKeyPress(ePalavra, Key); });
    connect(bTraduzir, &TGradBtn::clicked, this, Guard([this] { bTraduzirClick(bTraduzir); }));
    connect(iMinimize, &TLabel::Click, this, Guard([this] { iMinimizeClick(iMinimize); }));
    connect(iClose, &TLabel::Click, this, Guard([this] { iCloseClick(iClose); }));
    connect(menuClose, &QAction::triggered, this, Guard([this] { iCloseClick(menuClose); }));
    connect(pmPalavra, &QAction::triggered, this, Guard([this] { pmPalavraClick(pmPalavra); }));
    connect(pmFrases, &QAction::triggered, this, Guard([this] { pmFrasesClick(pmFrases); }));
    PopupMenu->OnDrawMargin = Guard([this](QPainter& Canvas, const QRect& R) { PopupMenuDrawMargin(Canvas, R); });
    connect(bCopiar, &TGradBtn::clicked, this, Guard([this] { bCopiarClick(bCopiar); }));
    connect(bImprimir, &TGradBtn::clicked, this, Guard([this] { bImprimirClick(bImprimir); }));
    OnActivate = [this](QObject* Sender) { FormActivate(Sender); };

    // The icon shows from the moment the layout stands, for the whole run.
    RxTrayIcon1->Show();
}

void TformTraducao::FormCreate(QObject*) {
    setWindowTitle(FromAnsi(ApplicationTitle()));

    Idiomas = std::make_unique<TStringList>();
    Mensagens = std::make_unique<TStringList>();
    Idiomas->LoadFromFile(pastaPrograma_ + "dados/dics.txt");
    Mensagens->LoadFromFile(pastaPrograma_ + "dados/msg.txt");

    for (int i = 0; i < Idiomas->Count();) {
        if (Idiomas->Strings(i).find('=') == std::string::npos)
            Idiomas->Delete(i);
        else
            ++i;
    }
    // There are flag slots for 50 languages: further lines are left out, so the program
    // stays usable with the first 50.
    while (Idiomas->Count() > kMaxIdiomas)
        Idiomas->Delete(Idiomas->Count() - 1);
    const int N = Idiomas->Count();

    for (int i = 0; i <= N; ++i) {
        Bandeiras[static_cast<size_t>(i)] = std::make_unique<TBitmap>();
        const std::string arquivo = i < N ? CodigoDoIdioma(*Idiomas, i) + ".bmp" : std::string("wld.bmp");
        Bandeiras[static_cast<size_t>(i)]->LoadFromFile(pastaPrograma_ + "dados/flags/" + arquivo);
    }

    lPalavra->setText(FromAnsi(Mensagens->Values("tradpalavra")));
    AjustaLargura(lPalavra);
    lFrase->setText(FromAnsi(Mensagens->Values("tradfrase")));
    AjustaLargura(lFrase);

    rbPalavra->setChecked(true);

    for (int i = 0; i < N; ++i) {
        const QString nome = FromAnsi(NomeDoIdioma(*Idiomas, i));
        ciOrigem->addItem(nome);
        ciDestino->addItem(nome);
    }
    ciDestino->addItem(FromAnsi(Mensagens->Values("todaslinguas")));
    // A list that gets its first item selects it on its own; here a list starts without
    // a selection until the settings choose one.
    ciOrigem->setCurrentIndex(-1);
    ciDestino->setCurrentIndex(-1);

    {
        Ini = std::make_unique<TIniFile>(arquivoIni_);
        LiberaIni libera{Ini};
        const int D = Idiomas->IndexOf("prt=" + Idiomas->Values("prt"));
        const int origem = Ini->ReadInteger("principal", "origem", D);
        if (origem >= 0 && origem < ciOrigem->count())
            ciOrigem->setCurrentIndex(origem);
        const int destino = Ini->ReadInteger("principal", "destino", ciDestino->count() - 1);
        if (destino >= 0 && destino < ciDestino->count())
            ciDestino->setCurrentIndex(destino);
    }

    bCopiar->setText(FromAnsi(Mensagens->Values("bcopiar")));
    bImprimir->setText(FromAnsi(Mensagens->Values("bimprimir")));
    bTraduzir->setText(FromAnsi(Mensagens->Values("btraduzir")));
}

void TformTraducao::FormDestroy(QObject*) {
    {
        Ini = std::make_unique<TIniFile>(arquivoIni_);
        LiberaIni libera{Ini};
        Ini->WriteInteger("principal", "origem", ciOrigem->currentIndex());
        Ini->WriteInteger("principal", "destino", ciDestino->currentIndex());
    }
    // Every slot, not only 0 to N: a set-up that stopped before the language list was
    // cleaned may leave more lines than slots.
    for (auto& bandeira : Bandeiras)
        bandeira.reset();
    Idiomas.reset();
    Mensagens.reset();
}

// The handlers of the window's behaviour; they take their work as it lands.
void TformTraducao::FormShow(QObject*) {}
void TformTraducao::FormActivate(QObject*) {}
void TformTraducao::cIdiomaDraw(QComboBox*, int, QPainter&, const QRect&) {}
void TformTraducao::lPalavraClick(QObject*) {}
void TformTraducao::lFraseClick(QObject*) {}
void TformTraducao::rbClick(QObject*) {}
void TformTraducao::ePalavraKeyPress(QObject*, char&) {}
void TformTraducao::bTraduzirClick(QObject*) {}
void TformTraducao::iMinimizeClick(QObject*) {}
void TformTraducao::iCloseClick(QObject*) {}
void TformTraducao::pmPalavraClick(QObject*) {}
void TformTraducao::pmFrasesClick(QObject*) {}
void TformTraducao::PopupMenuDrawMargin(QPainter&, const QRect&) {}
void TformTraducao::bCopiarClick(QObject*) {}
void TformTraducao::bImprimirClick(QObject*) {}

void TformTraducao::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (jaMostrada_ || event->spontaneous())
        return;
    jaMostrada_ = true;
    RunGuarded([this] { FormShow(this); });
    // Centred on the primary display at its first showing only, never off its top-left.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        move(area.x() + std::max(0, (area.width() - width()) / 2),
             area.y() + std::max(0, (area.height() - height()) / 2));
    }
}

void TformTraducao::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnActivate) {
        // A copy: the handler may empty the event while it runs.
        auto handler = OnActivate;
        RunGuarded([&] { handler(this); });
    }
}

void TformTraducao::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Fechada();
}

}  // namespace lumbrisa
