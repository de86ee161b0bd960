#pragma once
// "Capturar imagem do aparelho celular": shows the code to type in the
// capture app and asks the capture service every fourth second until the
// photo arrives; OK hands it over in ArquivoCaptura().

#include "core/shell/dialogopadrao.h"

class QLabel;
class QPushButton;
class QTimer;

namespace velkor {

class TFrmTetherCelular : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmTetherCelular(QWidget *owner);

    QLabel *Label1, *Label2, *Image1;
    QPushButton *btGerar, *btSair;
    QTimer *Timer1;
    int iTm = 0;

    QString codigo() const;
    const QByteArray &imagem() const { return m_imagem; }
    void Timer1Timer();
    void btGerarClick();

private:
    QByteArray m_imagem;
};

}  // namespace velkor
