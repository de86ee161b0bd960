#pragma once
// The small windows of the main window: birthday greeting, personal message,
// About and the downloader.

#include <QDate>
#include "core/shell/dialogopadrao.h"

#include <QDialog>
#include <QString>
#include <QUrl>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSaveFile;

namespace velkor {

class TFrmParabens : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParabens(QWidget *parent = nullptr);
    QLabel *lbMensgem;
};

// Esc acts as "OK"; Enter moves on.
class TFrmMensagemColaborador : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmMensagemColaborador(QWidget *parent = nullptr);
    QLabel *Label1;
    QPlainTextEdit *edObs;
    QPushButton *btOk;
};

class TFrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSobre(QWidget *parent = nullptr, const QDate &hoje = QDate::currentDate());
    QLabel *lbRegistro;
    QLabel *imLogo;
    QLabel *imLogoNatal;
    QLabel *imBolas;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

// Fetches one file of the maker into the user's application-data folder
// (never into the program's folder); it is never started from here.
class TFrmDownload : public QDialog {
    Q_OBJECT
public:
    // pArq 1: the remote-support program.
    TFrmDownload(QWidget *parent, int pArq);
    ~TFrmDownload() override;

    void bDownloadClick();
    void bStopClick();
    // The address and the file written (tests point them elsewhere).
    QUrl endereco;
    QString pastaDestino;
    QString arquivoBaixado() const;

    QLabel *Label1;
    QLabel *lConnectionInfo;
    QProgressBar *ProgressBar1;
    QPushButton *bDownload;
    QPushButton *bStop;

private:
    void progresso(qint64 recebidos, qint64 total);
    void terminou();

    QNetworkAccessManager *m_rede;
    QNetworkReply *m_resposta = nullptr;
    QSaveFile *m_arquivo = nullptr;
    qint64 m_inicioMs = 0;
    bool m_parado = false;
};

// True on the day and month of the birth date.
bool DiaDeAniversario(const QDate &nascimento, const QDate &hoje);
// The greeting on the user's birthday (after the login).
void MostraParabens(const QDate &hoje = QDate::currentDate());
// The staff member's personal message, when he has one.
void MostraMensagemColaborador();

}  // namespace velkor
