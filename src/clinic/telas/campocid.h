#pragma once
// The CID code field of the clinical documents: F2 or its button opens the
// CID lookup, and the disease's name shows beside the code (or "CID não
// encontrado." for a code that is not in the table).

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class TFrmConCid;

class TCampoCid : public QWidget {
    Q_OBJECT
public:
    explicit TCampoCid(QWidget *parent);

    QLineEdit *edCid;
    QPushButton *btConsulta;
    QLabel *edCidDesc;  // read-only name of the disease

    QString codigo() const;
    // The disease's name; empty when the code is not in the table.
    QString descricao() const { return m_descricao; }
    // Opens the lookup; a chosen code fills the field and the focus moves on.
    void Consulta();
    // Shows the name of the code typed.
    void MostraDescricao();

    // How the lookup is shown; tests choose in it instead.
    static std::function<void(TFrmConCid &)> ExibeConsulta;

signals:
    void escolhido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QString m_descricao;
};

}  // namespace velkor
