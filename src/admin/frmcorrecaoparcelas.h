#pragma once
// "Correção nos nomes das parcelas": fills the empty stamps of paid titles
// with their cash desk owner.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velkor {

class TFrmCorrecaoParcelas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCorrecaoParcelas(QWidget *owner);

    void BitBtn1Click();

    QLabel *lbStatus;
    QProgressBar *pbProgresso;
    QPushButton *BitBtn1;
};

}  // namespace velkor
