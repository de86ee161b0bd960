#pragma once
// "Cadastro de convênio": the agreement's data, the agreement it belongs to,
// the title natures of its monthly bill, its contact persons in a grid and
// its notes, and the price and doctor's share of each procedure for its
// patients (what the clinic books by when it prices by agreement). The list "Convênio" (permission line 1165, F2 kind 14) is the
// registries' own.

#include "core/forms/frmcadpadrao.h"
#include "core/forms/vinculos.h"
#include "partners/convenios.h"

class QComboBox;
class QPushButton;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TMemoFormatado;
class TZNCombo;
class TZNEdit;
class TZNStg;

class TFrmCadConvenio : public TFrmCadPadrao {
    Q_OBJECT
public:
    explicit TFrmCadConvenio(QWidget *owner);

    QTabWidget *pcCadastro;
    TZNEdit *edCodigo, *edCnpj, *edNome, *edCep, *edEndereco, *edNumero, *edComplemento, *edBairro, *edFone, *edFax,
        *edFechamento, *edVencimento, *edDesconto, *edEmail, *edCc;
    TCampoConsulta *edCidade;
    QComboBox *cbOpcao;
    TZNCombo *cbConvenio, *cbRecebiveis;
    TZNEdit *edCNome, *edCCargo, *edCRamal;
    QPushButton *btIncContato;
    TZNStg *stContato;
    TMemoFormatado *mmObs;
    TZNStg *stPrecos;  // procedure, "Valor", "Repasse": the two money columns are typed in

    // The contact fields into the row picked, or into a new one.
    void btIncContatoClick();
    // The row double-clicked becomes the one being edited.
    void stContatoDblClick(int linha);
    // Delete on the grid: the current row, once confirmed.
    void retiraContato();
    // The grid's rows that hold something, in order.
    QList<ContatoConvenio> contatos() const;
    // The natures ticked in "Recebiveis".
    QList<int> recebiveis() const;
    void marcaRecebiveis(const QList<int> &naturezas);
    void mostraPrecos(const QList<PrecoConvenio> &precos);
    // The grid read back; refused naming the procedure whose text is no amount.
    Desfecho lePrecos(QList<PrecoConvenio> &precos) const;

protected:
    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *criaGeral();
    QWidget *criaContato();
    QWidget *criaPrecos();
    void mostraContatos(const QList<ContatoConvenio> &lista);
    void conferenciaEmail(TZNEdit *edit);

    Vinculos<DadosConvenio> m_campos;
    int m_linha = -1;  // the grid row being edited; -1 none
    QList<PrecoConvenio> m_precos;  // the procedures of the price grid's rows
    DadosConvenio m_lido;  // the agreement as loaded; empty for a new one
};

}  // namespace velkor
