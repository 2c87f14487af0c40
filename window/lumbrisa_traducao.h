// formTraducao: the program's borderless working window, with its components, the language
// list, the interface texts, the flags and the settings it loads when it is made and saves
// when it goes.
#pragma once

#include "appevents.h"
#include "bitmap.h"
#include "gradbtn.h"
#include "htmlviewer.h"
#include "inifile.h"
#include "label.h"
#include "lumbrisa_uteis.h"
#include "memo.h"
#include "stringlist.h"
#include "trayicon.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QPainter;
class QPrintDialog;
class QRadioButton;

namespace lumbrisa {

class TformTraducao : public QWidget {
    Q_OBJECT
public:
    // The data comes from pastaPrograma + "dados/"; the settings live in arquivoIni.
    explicit TformTraducao(const std::string& pastaPrograma = DirPrograma,
                           const std::string& arquivoIni = ArquivoDeConfiguracao(),
                           QWidget* parent = nullptr);
    ~TformTraducao() override;

    // The executable's path with the extension ".ini".
    static std::string ArquivoDeConfiguracao();

    // Components, in the order of the layout.
    QComboBox* ciOrigem;
    QComboBox* ciDestino;
    THTMLViewer* htmlViewer;
    TMemo* ePalavra;
    QRadioButton* rbPalavra;
    QRadioButton* rbFrase;
    TLabel* lPalavra;
    TLabel* lFrase;
    QLabel* iFundo;
    TGradBtn* bTraduzir;
    TLabel* iMinimize;
    TLabel* iClose;
    QLabel* Label1;
    QLabel* Label2;
    TGradBtn* bCopiar;
    TGradBtn* bImprimir;
    QPrintDialog* PrintDialog = nullptr;  // made when printing first needs it
    TRxTrayIcon* RxTrayIcon1;
    TRxPopupMenu* PopupMenu;
    QAction* menuClose;
    QAction* N1;
    QAction* pmPalavra;
    QAction* pmFrases;
    TAppEvents* AppEvents;

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormDestroy(QObject* Sender);
    // FormDestroy's first step: the language pair into the settings file. Errors go on to
    // the caller.
    void GravaConfiguracao();
    void FormShow(QObject* Sender);
    void FormActivate(QObject* Sender);
    void cIdiomaDraw(QComboBox* Control, int Index, QPainter& Canvas, const QRect& Rect);
    void lPalavraClick(QObject* Sender);
    void lFraseClick(QObject* Sender);
    void rbClick(QObject* Sender);
    void ePalavraKeyPress(QObject* Sender, char& Key);
    void bTraduzirClick(QObject* Sender);
    void iMinimizeClick(QObject* Sender);
    void iCloseClick(QObject* Sender);
    void pmPalavraClick(QObject* Sender);
    void pmFrasesClick(QObject* Sender);
    void PopupMenuDrawMargin(QPainter& Canvas, const QRect& R);
    void bCopiarClick(QObject* Sender);
    void bImprimirClick(QObject* Sender);

    // The translate routine: the page for the text, or an empty view for a blank one. An
    // error leaves the previous page and goes on to the caller once the window is usable
    // again.
    void Traduzir(const std::string& texto);
    std::string ConverteEsperanto(const std::string& Texto) const;

    // Where a point of the window's own surface, in screen coordinates, belongs: HTCAPTION
    // in the drag area, HTCLIENT everywhere else.
    int WMNCHitTest(const QPoint& pontoTela) const;

    // The command-line arguments without the program's name, as the start-hidden switch
    // reads them; taken from the application when the window is made.
    std::vector<std::string> Argumentos;

    // The form's activation event; FormActivate until something empties it.
    std::function<void(QObject* Sender)> OnActivate;

    // Fields.
    std::unique_ptr<TIniFile> Ini;  // only while the settings are read or written
    std::array<std::unique_ptr<TBitmap>, 51> Bandeiras;
    std::unique_ptr<TStringList> Mensagens;
    std::unique_ptr<TStringList> Idiomas;
    std::unique_ptr<TDicionario> DicAtual;  // only during a batch of lookups

    const std::string& PastaPrograma() const { return pastaPrograma_; }

signals:
    void Fechada();  // the window was closed: the program ends

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CriaComponentes();
    // Hides the window into the tray, or where no tray shows the icon, minimises it.
    void OcultaNaBandeja();
    void MostraDaBandeja();

    std::string pastaPrograma_;
    std::string arquivoIni_;
    bool jaMostrada_ = false;
    // A drag the window moves itself, where the window system offers no move of its own:
    // the pointer's offset from the window's top-left corner.
    bool arrastando_ = false;
    QPoint pegaArrasto_;
};

extern TformTraducao* formTraducao;

}  // namespace lumbrisa
