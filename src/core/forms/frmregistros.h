#pragma once
// The list and editor of a registry, built from its description: one list
// and one editor serve every small code table. A subsystem registers each
// description with RegistraCadastro (and, where the editor needs more than
// the description gives, an editor of its own); the menu, the F2 lookups and
// other screens then reach the list by the names the description gives.

#include "core/database/registros.h"
#include "core/forms/frmcadpadrao.h"
#include "core/forms/frmpadrao.h"

#include <QMap>

class QLabel;
class QTabWidget;

namespace velkor {

class TCampoConsulta;
class TZNEdit;

class TFrmListaRegistro : public TFrmPadrao {
    Q_OBJECT
public:
    TFrmListaRegistro(QWidget *owner, const DescricaoRegistro &registro, FabricaCadastro editor);
    const DescricaoRegistro &registro() const { return m_registro; }

private:
    const DescricaoRegistro &m_registro;
};

class TFrmCadRegistro : public TFrmCadPadrao {
    Q_OBJECT
public:
    TFrmCadRegistro(QWidget *owner, const DescricaoRegistro &registro);
    const DescricaoRegistro &registro() const { return m_registro; }

    QTabWidget *pcCadastro;
    TZNEdit *edCodigo;
    QLabel *lbDescricao;
    TZNEdit *edDescricao;
    // The control of a further column, by column name; null for columns
    // without one.
    QWidget *controle(const QString &coluna) const { return m_controles.value(coluna); }
    QLabel *rotulo(const QString &coluna) const { return m_rotulos.value(coluna); }
    // A tab of the editor, created on first use.
    QWidget *aba(const QString &titulo);
    // The editor's texts by column.
    virtual ValoresRegistro valores() const;
    // What the save writes: the texts as loaded, with those of the controls
    // the user changed (all of them for a new record).
    ValoresRegistro editados() const;
    // The texts as the record was loaded; empty for a new one.
    const ValoresRegistro &lidos() const { return m_lidos; }

protected:
    // The lookup of a code column the description leaves to the editor, with
    // its mandatory caption, on the first tab: at its end, or below the
    // control of the column `abaixoDe`.
    TCampoConsulta *consultaPropria(const QString &nome, const QString &busca, int tipoF2, const QString &rotulo,
                                    const QString &dica, const QString &abaixoDe = {});

    // The control a descendant shows a column in (a lookup of its own), so
    // that the save tells whether the user changed it.
    void ligaColuna(const QString &coluna, QWidget *controle);

    void Carrega() override;
    Desfecho Grava() override;
    void Prepara() override;
    // What the registry saves besides its row.
    virtual GravacaoDependente dependente() const { return {}; }

private:
    const DescricaoRegistro &m_registro;
    QMap<QString, QWidget *> m_controles;
    QMap<QString, QLabel *> m_rotulos;
    QMap<QString, QWidget *> m_abas;
    ValoresRegistro m_lidos;
};

// A looked-up code as the editor's texts hold it: empty for none.
QString TextoCodigo(qint64 codigo);

using FabricaListaRegistro = std::function<TFrmListaRegistro *(QWidget *owner)>;

// Makes the registry reachable: the description by its name, the list by its
// class name in the menu (the menu's argument goes to `aoAbrir` first) and by
// its lookup kind. Without an editor or a list of its own the generic one serves.
void RegistraCadastro(DescricaoRegistro registro, FabricaCadastro editor = {},
                      std::function<void(const QVariant &argumento)> aoAbrir = {}, FabricaListaRegistro lista = {});
// The list of a registered registry, not yet shown.
TFrmListaRegistro *CriaListaRegistro(const QString &nome, QWidget *owner);
// The list in list mode, freed when it closes.
void AbreListaRegistro(const QString &nome, QWidget *owner, const QVariant &argumento = {});
// The editor the list of that registry opens.
FabricaCadastro EditorRegistro(const QString &nome);

}  // namespace velkor
