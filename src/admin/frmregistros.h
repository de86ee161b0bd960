#pragma once
// The list and editor pairs of the small code tables. One list and one editor
// built from the registry's description serve them all; each registry keeps
// its own pair of classes as the entry points of the menu and the lookups.

#include "admin/registros.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

#include <QMap>

class QLabel;
class QPushButton;
class QTabWidget;

namespace velkor {

class TZNEdit;
class TZNStg;

class TFrmListaRegistro : public TFrmPadrao {
    Q_OBJECT
public:
    TFrmListaRegistro(QWidget *owner, TipoRegistro tipo, FabricaCadastro editor);
    const DescricaoRegistro &registro() const { return m_registro; }

protected:
    void Excluir() override;

private:
    const DescricaoRegistro &m_registro;
};

class TFrmCadRegistro : public TFrmCadPadrao {
    Q_OBJECT
public:
    TFrmCadRegistro(QWidget *owner, TipoRegistro tipo);
    const DescricaoRegistro &registro() const { return m_registro; }

    QTabWidget *pcCadastro;
    TZNEdit *edCodigo;
    QLabel *lbDescricao;
    TZNEdit *edDescricao;
    // The control of a further column, by column name; null for columns
    // without one.
    QWidget *controle(const QString &coluna) const { return m_controles.value(coluna); }
    QLabel *rotulo(const QString &coluna) const { return m_rotulos.value(coluna); }
    QWidget *aba(const QString &titulo);
    // The editor's texts by column.
    virtual ValoresRegistro valores() const;

public slots:
    void btGravarClick() override;

protected:
    void FormShow() override;
    virtual const QList<CidadeRegiao> *cidades() const { return nullptr; }

private:
    const DescricaoRegistro &m_registro;
    QMap<QString, QWidget *> m_controles;
    QMap<QString, QLabel *> m_rotulos;
    QMap<QString, QWidget *> m_abas;
};

// Registries whose editor has nothing of its own.
class TFrmCadBairro : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadBairro(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Bairro) {}
};
class TFrmBairro : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmBairro(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Bairro, Fabrica<TFrmCadBairro>()) {}
};

class TFrmCadEquipe : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadEquipe(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Equipe) {}
};
class TFrmEquipe : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmEquipe(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Equipe, Fabrica<TFrmCadEquipe>()) {}
};

class TFrmCadSetor : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadSetor(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Setor) {}
};
class TFrmSetor : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmSetor(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Setor, Fabrica<TFrmCadSetor>()) {}
};

class TFrmCadParentesco : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadParentesco(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Parentesco) {}
};
class TFrmParentesco : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmParentesco(QWidget *owner)
        : TFrmListaRegistro(owner, TipoRegistro::Parentesco, Fabrica<TFrmCadParentesco>())
    {
    }
};

class TFrmCadMotivoCancelamento : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadMotivoCancelamento(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::MotivoCancelamento) {}
};
class TFrmMotivoCancelamento : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmMotivoCancelamento(QWidget *owner)
        : TFrmListaRegistro(owner, TipoRegistro::MotivoCancelamento, Fabrica<TFrmCadMotivoCancelamento>())
    {
    }
};

class TFrmCadRamal : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadRamal(QWidget *owner) : TFrmCadRegistro(owner, TipoRegistro::Ramal) {}
};
class TFrmRamal : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmRamal(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Ramal, Fabrica<TFrmCadRamal>()) {}
};

// Plan: the discount tab only when the company's flag 11 is "1".
class TFrmCadPlano : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadPlano(QWidget *owner);
};
class TFrmPlano : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmPlano(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Plano, Fabrica<TFrmCadPlano>()) {}
};

// Product: TipoProduto (0 funeral, 1 loan) chooses what the list shows and
// what a new product is.
class TFrmCadProduto : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadProduto(QWidget *owner);
    ValoresRegistro valores() const override;

protected:
    void FormShow() override;
};
class TFrmProduto : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmProduto(QWidget *owner);
};

// Region: its cities on the tab "Cidades".
class TFrmCadRegiao : public TFrmCadRegistro {
    Q_OBJECT
public:
    explicit TFrmCadRegiao(QWidget *owner);

    TZNEdit *edCidade;
    QPushButton *btConCidade;
    TZNEdit *edCidadeDesc;
    QPushButton *btIncCidade;
    TZNStg *stCidade;

    void btConCidadeClick();
    void edCidadeExit();
    void btIncCidadeClick();
    // The Delete key on a city row.
    void ExcluiCidadeSelecionada();

protected:
    void FormShow() override;
    const QList<CidadeRegiao> *cidades() const override { return &m_cidades; }
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ConfiguraGradeCidades();
    QList<CidadeRegiao> m_cidades;
};
class TFrmRegiao : public TFrmListaRegistro {
    Q_OBJECT
public:
    explicit TFrmRegiao(QWidget *owner) : TFrmListaRegistro(owner, TipoRegistro::Regiao, Fabrica<TFrmCadRegiao>()) {}
};

// Menu items: the list in list mode, freed when it closes.
void AbreBairros(QWidget *owner);
void AbreEquipes(QWidget *owner);
void AbrePlanos(QWidget *owner);
// tipoProduto: 0 "Mod.Funeral" > "Produto", 1 "Mod.Empréstimo" > "Produto".
void AbreProdutos(QWidget *owner, int tipoProduto);
void AbreRegioes(QWidget *owner);
void AbreSetores(QWidget *owner);
void AbreParentescos(QWidget *owner);
void AbreMotivosCancelamento(QWidget *owner);
void AbreRamais(QWidget *owner);

// Makes the lists, the phone-extension search and the maintenance tools
// reachable from the main menu table under the names it gives them.
void RegistraTelasCadastros();

// The lookup kinds of these lists (6, 3, 7, 17, 18, 21, 24, 26) and the suppliers' 9.
void RegistraConsultasCadastros();

}  // namespace velkor
