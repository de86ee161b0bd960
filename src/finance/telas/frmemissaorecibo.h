#pragma once
// "Emissão de recibos": the free receipt. Opened by name ("TFrmEmissaoRecibo")
// from the main menu and from the funeral list; the action takes no argument
// (whatever is passed is ignored) and presets nothing: the user types the
// amount, what it refers to and the other party, or picks a member by
// contract number. Nothing is written to the database.

#include "core/forms/frmrelatoriopadrao.h"
#include "finance/recibolivre.h"

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace velkor {

class TData;
class TMemoFormatado;
class TZNEdit;

namespace relatorio {
struct Documento;
}

class TFrmEmissaoRecibo : public TFrmRelatorioPadrao {
    Q_OBJECT
public:
    explicit TFrmEmissaoRecibo(QWidget *owner);

    // Where the receipt goes: the preview; tests keep the document.
    static std::function<void(const relatorio::Documento &, QWidget *)> Mostra;

    TData *edEmissao;
    TZNEdit *edValor, *edAssociado;
    QToolButton *btBuscarCliente;
    QLineEdit *edNome, *edEndereco;
    TMemoFormatado *mmReferente;
    QComboBox *cbNatureza, *cbVias;

    // Nothing while the value is one its field refuses.
    std::optional<financeiro::DadosRecibo> dados() const;

public slots:
    void edAssociadoExit();
    void edEmissaoExit();
    void AtualizaGerar();

protected:
    // The typed value and date were checked by "Gerar" before this runs.
    void GeraRelatorio() override;

private:
    financeiro::CabecalhoRecibo m_cabecalho;
};

}  // namespace velkor
