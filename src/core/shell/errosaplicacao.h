#pragma once
// Exceptions no screen caught: the application-wide handler, the daily error
// file with its blocks, the screenshot and the error-report window.

#include <QApplication>
#include <QDialog>
#include <QString>

#include <exception>

class QLabel;
class QPlainTextEdit;

namespace velkor {

// What the daily block records of one exception.
struct DadosErro {
    QString mensagem;
    QString classe;
    QString unit;            // where the object that raised it is declared
    QString controleVisual;  // focused widget
    QString formulario;      // active window
};

// The 13 lines of one block.
QStringList BlocoErro(const DadosErro &dados, const QDateTime &quando);
// "log/<yyyy-mm-dd>-erro.txt" under the program's folder (or the user's
// application-data folder when that is not writable).
QString ArquivoErroDoDia(const QDate &dia);
// Appends the block to the day's file and returns the whole day's text.
QString SalvarLog(const DadosErro &dados);
// "erro.jpg" beside the daily files.
QString ArquivoCapturaErro();
// Saves a picture of this program's own windows (never the whole screen).
bool CapturaJanelasDoPrograma(const QString &arquivo);

// Application-wide handler: ignores what must be ignored, logs, and offers
// the report. Returns without showing anything for the cases it ignores.
void TrataExcecaoAplicacao(const std::exception &e, QObject *origem);

// The application object: exceptions leaving an event handler reach the
// handler above instead of ending the program. It speaks Portuguese, shows
// the program's boxes and keeps typing after a click in a masked edit.
class AplicacaoVelkor : public QApplication {
public:
    AplicacaoVelkor(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

class TFrmReportarErro : public QDialog {
    Q_OBJECT
public:
    TFrmReportarErro(const QString &erros, QWidget *parent = nullptr);
    static TFrmReportarErro *aberta();  // the report window on screen, if any

    void autorizarEnvio();  // "AUTORIZAR ENVIO DE E-MAIL"
    QString textoErros() const;
    bool enviando() const;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QPlainTextEdit *m_edErro;
    QLabel *m_lbEmail;
    QWidget *m_painel;
};

}  // namespace velkor
