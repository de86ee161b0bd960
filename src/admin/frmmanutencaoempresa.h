#pragma once
// "Manutenção das empresas": the company and stamp fixes, each ticked box run
// in its own transaction and reported on its own.

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace velkor {

class TFrmManutencaoEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmManutencaoEmpresa(QWidget *owner);

    void btIniciarClick();

    std::vector<QCheckBox *> cbCorrecoes;  // in the order they run
    QLabel *lbFase;
    QLabel *lbProgresso;
    QPlainTextEdit *mmRastro;
    QProgressBar *pbProgresso;
    QPushButton *btIniciar;
    QPushButton *btSair;
};

}  // namespace velkor
