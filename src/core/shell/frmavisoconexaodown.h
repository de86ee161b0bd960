#pragma once
// Shown when the link to the database server was lost: try again or leave.

#include <QDialog>

class QLabel;

namespace velkor {

class TFrmAvisoConexaoDown : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAvisoConexaoDown(QWidget *parent = nullptr);

    bool bDesejaReconectar = false;
    void Label4Click();  // "TENTAR RECONEXÃO"
    void Label2Click();  // "SAIR DO SISTEMA"

    QLabel *Label4;
    QLabel *Label2;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool m_escolheu = false;
};

}  // namespace velkor
