#include "lumbrisa_traducao.h"

#include "ansi.h"
#include "application.h"
#include "displaysync.h"
#include "enablewindow.h"
#include "idiomas.h"
#include "lumbrisa_status.h"
#include "margem.h"
#include "msgbox.h"
#include "pagina.h"
#include "qtext.h"
#include "regras.h"
#include "wmhints.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QWindow>

#include <filesystem>
#include <system_error>

// The pictures live in a static library: nothing would pull them into the program unless
// someone names them. Outside every namespace, as the resource's symbol is.
static void RegistraFiguras() {
    static const bool feito = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)feito;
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

// What a list prepares before an entry is drawn: its font, and the fill and text colours,
// the highlight ones for the selected entry.
void PreparaSuperficie(QPainter& canvas, const QWidget& lista, bool selecionada) {
    const QPalette& cores = lista.palette();
    canvas.setFont(lista.font());
    canvas.setBrush(cores.color(QPalette::Active, selecionada ? QPalette::Highlight : QPalette::Base));
    canvas.setPen(cores.color(QPalette::Active, selecionada ? QPalette::HighlightedText : QPalette::Text));
}

void DesenhaFoco(QPainter& canvas, const QWidget& lista, const QRect& r, const QColor& fundo) {
    QStyleOptionFocusRect foco;
    foco.initFrom(&lista);
    foco.rect = r;
    foco.backgroundColor = fundo;
    lista.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, &canvas, &lista);
}

// Who draws an entry of a language list: the window's handler, for the open list and for
// the closed field alike.
using DesenhoDeItem = std::function<void(QComboBox* lista, int indice, QPainter& canvas, const QRect& r)>;

// The entries of the open list: rows 16 pixels high, whatever the font would ask, each
// drawn by the window on a surface the list has prepared, the focus frame around the
// current one.
class LinhaIdioma : public QStyledItemDelegate {
public:
    LinhaIdioma(QComboBox* lista, DesenhoDeItem desenho)
        : QStyledItemDelegate(lista), lista_(lista), desenho_(std::move(desenho)) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selecionada = option.state & QStyle::State_Selected;
        painter->save();
        PreparaSuperficie(*painter, *lista_, selecionada);
        const QColor fundo = painter->brush().color();
        desenho_(lista_, index.row(), *painter, option.rect);
        painter->restore();
        if (option.state & QStyle::State_HasFocus)
            DesenhaFoco(*painter, *lista_, option.rect, fundo);
    }

private:
    QComboBox* lista_;
    DesenhoDeItem desenho_;
};

// The closed list: the usual box and button, with its field drawn as the open list draws
// the selected entry; a list with nothing selected shows the field empty.
class ListaIdioma : public QComboBox {
public:
    using QComboBox::QComboBox;
    DesenhoDeItem Desenho;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter pintor(this);
        QStyleOptionComboBox opcao;
        initStyleOption(&opcao);
        opcao.currentText.clear();
        opcao.currentIcon = QIcon();
        pintor.drawComplexControl(QStyle::CC_ComboBox, opcao);

        const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, this);
        const bool selecionada = hasFocus() && !view()->isVisible();
        pintor.save();
        pintor.setClipRect(campo);
        PreparaSuperficie(pintor, *this, selecionada);
        const QColor fundo = pintor.brush().color();
        if (currentIndex() < 0 || !Desenho)
            pintor.fillRect(campo, fundo);
        else
            Desenho(this, currentIndex(), pintor, campo);
        pintor.restore();
        if (hasFocus())
            DesenhaFoco(pintor, *this, campo, fundo);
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

QComboBox* ListaDeIdiomas(QWidget* dono, const char* nome, int x, int y, const DesenhoDeItem& desenho) {
    auto* lista = new ListaIdioma(dono);
    lista->Desenho = desenho;
    auto* estilo = new EstiloLista(QApplication::style()->name());
    estilo->setParent(lista);
    lista->setStyle(estilo);
    lista->setObjectName(QString::fromLatin1(nome));
    lista->setEditable(false);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->setGeometry(x, y, 162, 22);
    lista->setFont(Arial(13));
    lista->setMaxVisibleItems(8);
    lista->setItemDelegate(new LinhaIdioma(lista, desenho));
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

// The label keeps its height; its width follows its text as shown.
void AjustaLargura(TLabel* rotulo) { rotulo->resize(rotulo->sizeHint().width(), rotulo->height()); }

// The text of the input box as the translation takes it: every line, with CR LF between
// lines.
std::string TextoDaCaixa(const TMemo& caixa) {
    std::string texto = ToAnsi(caixa.toPlainText());
    std::string comQuebras;
    comQuebras.reserve(texto.size());
    for (const char c : texto) {
        if (c == '\n')
            comQuebras += '\r';
        comQuebras += c;
    }
    return comQuebras;
}

// The window busy with a translation: disabled, with its look and its focus, the status
// window up. However the work ends, the window is usable again and the status window gone;
// the window that was active is active again, as when the status window's owner takes the
// activation back.
class Traduzindo {
public:
    explicit Traduzindo(QWidget& janela)
        : janela_(janela), foco_(janela.focusWidget()), ativa_(janela.isActiveWindow()) {
        EnableWindow(janela_, false);
    }
    ~Traduzindo() {
        EnableWindow(janela_, true);
        if (foco_)
            foco_->setFocus();
        if (formStatus)
            formStatus->close();
        if (ativa_)
            janela_.activateWindow();
    }
    Traduzindo(const Traduzindo&) = delete;
    Traduzindo& operator=(const Traduzindo&) = delete;

private:
    QWidget& janela_;
    QPointer<QWidget> foco_;  // the status window takes the activation for a while
    bool ativa_;
};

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
    const QStringList argumentos = QCoreApplication::arguments();
    for (qsizetype i = 1; i < argumentos.size(); ++i)
        Argumentos.push_back(ToAnsi(argumentos[i]));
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
    // Both lists draw their entries through cIdiomaDraw, under the guard.
    const DesenhoDeItem cIdioma = [this](QComboBox* lista, int indice, QPainter& canvas, const QRect& r) {
        RunGuarded([&] { cIdiomaDraw(lista, indice, canvas, r); });
    };
    ciOrigem = ListaDeIdiomas(this, "ciOrigem", 200, 25, cIdioma);
    Label2 = Rotulo(new QLabel(this), "Label2", QStringLiteral("para"), 201, 46, 26, 15);
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);
    ciDestino = ListaDeIdiomas(this, "ciDestino", 200, 61, cIdioma);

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

void TformTraducao::GravaConfiguracao() {
    Ini = std::make_unique<TIniFile>(arquivoIni_);
    LiberaIni libera{Ini};
    // One replacement for both: a kill can leave the old pair or the new one, never half.
    Ini->WriteIntegers("principal", {{"origem", ciOrigem->currentIndex()}, {"destino", ciDestino->currentIndex()}});
}

void TformTraducao::FormDestroy(QObject*) {
    GravaConfiguracao();
    // Every slot, not only 0 to N: a set-up that stopped before the language list was
    // cleaned may leave more lines than slots.
    for (auto& bandeira : Bandeiras)
        bandeira.reset();
    Idiomas.reset();
    Mensagens.reset();
}

std::string TformTraducao::ConverteEsperanto(const std::string& Texto) const {
    return ::lumbrisa::ConverteEsperanto(Texto);
}

void TformTraducao::Traduzir(const std::string& texto) {
    const std::string entrada = TrimAnsi(texto);
    if (entrada.empty()) {
        htmlViewer->Clear();
        return;
    }

    Traduzindo trabalho(*this);
    if (formStatus) {
        formStatus->lStatus->setText(FromAnsi("Aguarde. Traduzindo..."));
        ShowPainted(*formStatus);
    }
    // Once, so the status window can show before the work holds the thread.
    QCoreApplication::processEvents();

    const PedidoTraducao pedido{*Idiomas,
                                *Mensagens,
                                ciOrigem->currentIndex(),
                                ciDestino->currentIndex(),
                                rbPalavra->isChecked(),
                                pastaPrograma_ + "dados/"};
    const std::string pagina = MontaPagina(pedido, entrada, DicAtual);
    htmlViewer->LoadFromString(pagina);
}

void TformTraducao::FormShow(QObject*) {
    resize(iFundo->width(), kAlturaRecolhida);
    ePalavra->clear();
    htmlViewer->Clear();
    // Given to the input box now; a window not yet active hands it over when it becomes so.
    ePalavra->setFocus();
}

void TformTraducao::FormActivate(QObject*) {
    if (IniciaOculto(Argumentos))
        OcultaNaBandeja();
    OnActivate = nullptr;
}

void TformTraducao::cIdiomaDraw(QComboBox* Control, int Index, QPainter& Canvas, const QRect& Rect) {
    const QBrush cheio(Canvas.brush().color(), Qt::SolidPattern);
    Canvas.setBrush(cheio);
    Canvas.fillRect(Rect, cheio);

    // A slot left empty by a set-up that failed has no flag to show: the name alone.
    const TBitmap* F = Index >= 0 && static_cast<size_t>(Index) < Bandeiras.size()
                           ? Bandeiras[static_cast<size_t>(Index)].get()
                           : nullptr;
    const bool temBandeira = F && !F->Empty();
    const TRect linha{Rect.left(), Rect.top(), Rect.left() + Rect.width(), Rect.top() + Rect.height()};
    const TLugarBandeira lugar = LugarBandeira(linha, temBandeira ? F->Width() : 0, temBandeira ? F->Height() : 0);
    if (temBandeira)
        Canvas.drawPixmap(lugar.Bandeira.X, lugar.Bandeira.Y, F->Pixmap());

    const QRect texto(lugar.Texto.Left, lugar.Texto.Top, lugar.Texto.Right - lugar.Texto.Left,
                      lugar.Texto.Bottom - lugar.Texto.Top);
    Canvas.setBackgroundMode(Qt::OpaqueMode);
    Canvas.setBackground(cheio);
    Canvas.drawText(texto, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    Control->itemText(Index));
}

void TformTraducao::lPalavraClick(QObject*) { rbPalavra->setChecked(true); }

void TformTraducao::lFraseClick(QObject*) { rbFrase->setChecked(true); }

void TformTraducao::rbClick(QObject*) { FormShow(this); }

void TformTraducao::ePalavraKeyPress(QObject*, char& Key) {
    if (Key == 13) {
        Key = 0;
        bTraduzir->click();
    }
}

void TformTraducao::bTraduzirClick(QObject*) {
    Traduzir(TextoDaCaixa(*ePalavra));
    if (!TrimAnsi(TextoDaCaixa(*ePalavra)).empty()) {
        resize(width(), iFundo->height());
        if (const QScreen* tela = QGuiApplication::primaryScreen()) {
            const QRect quadro = frameGeometry();
            const int topo = TopoNaTela(quadro.top(), quadro.height(), tela->geometry().height());
            if (topo != quadro.top())
                move(pos().x(), topo);
        }
    } else {
        resize(width(), kAlturaRecolhida);
    }
}

void TformTraducao::iMinimizeClick(QObject*) { OcultaNaBandeja(); }

// Hidden, a top-level window has no task-bar entry either; everything else stays as it is.
// A desktop with no notification area would leave nothing to bring the window back by: there
// it goes to the task bar instead, and comes back from there. Where a minimised window might
// never come back, or with no window manager to take it, the window stays where it is.
void TformTraducao::OcultaNaBandeja() {
    if (RxTrayIcon1->IsShown())
        hide();
    else if (MinimizedWindowsComeBack())
        showMinimized();
}

void TformTraducao::MostraDaBandeja() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TformTraducao::iCloseClick(QObject*) {
    const std::string pergunta = Mensagens ? Mensagens->Values("desejafechar") : std::string();
    if (MessageBox(this, pergunta, ApplicationTitle(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_TASKMODAL) ==
        IDYES)
        close();
}

void TformTraducao::pmPalavraClick(QObject*) {
    rbPalavra->setChecked(true);
    MostraDaBandeja();
}

void TformTraducao::pmFrasesClick(QObject*) {
    rbFrase->setChecked(true);
    MostraDaBandeja();
}

void TformTraducao::PopupMenuDrawMargin(QPainter& Canvas, const QRect& R) { PintaMargemMenu(Canvas, R); }

int TformTraducao::WMNCHitTest(const QPoint& pontoTela) const {
    const QPoint origem = mapToGlobal(QPoint(0, 0));
    return HitTestCliente(pontoTela.x() - origem.x(), pontoTela.y() - origem.y(), iMinimize->x(), lPalavra->y());
}

// Presses reach the window's own surface where no control takes them: the background, the
// two captions above the lists, and the gaps between the controls.
void TformTraducao::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && WMNCHitTest(event->globalPosition().toPoint()) == HTCAPTION) {
        event->accept();
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        arrastando_ = true;
        pegaArrasto_ = event->globalPosition().toPoint() - pos();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TformTraducao::mouseMoveEvent(QMouseEvent* event) {
    if (arrastando_ && (event->buttons() & Qt::LeftButton)) {
        event->accept();
        move(event->globalPosition().toPoint() - pegaArrasto_);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void TformTraducao::mouseReleaseEvent(QMouseEvent* event) {
    if (arrastando_ && event->button() == Qt::LeftButton) {
        arrastando_ = false;
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TformTraducao::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (jaMostrada_ || event->spontaneous())
        return;
    jaMostrada_ = true;
    RunGuarded([this] { FormShow(this); });
    // Centred on the primary display at its first showing only, never off its top-left.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->geometry();
        const TRect r{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
        const TPonto lugar = PrimeiraPosicao(r, width(), height());
        move(lugar.X, lugar.Y);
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
