#pragma once
// Base of the edit screens of one record. The opener gives it a mode and the
// record key; the caption shows the mode; F5 saves, Esc cancels (asking in
// include and alter mode), Enter moves on, F4 does nothing; the line at the
// bottom tells what the focused field offers.
//
// A descendant builds its controls into `corpo` (a label with Tag 1 marks its
// buddy as mandatory; code fields are TCampoConsulta) and overrides:
// - Carrega(): alter, read-only and archive modes: the record into the controls;
// - Grava(): include and alter: the controls to the rule that saves, and its
//   outcome; it may run more than once for one save, and its transaction may
//   still fail to commit after its rule said done, so what it changes of the
//   screen's (the record as loaded) goes to aoConcluir, run once committed;
// - Prepara(): after the record is shown: defaults of a new record, the focus;
// - AntesGravar(): work committed on its own before Grava's transaction.
// The base runs both inside one error handler. Saving first checks the
// mandatory fields and the codes typed (one message, focus on the first at
// fault), then runs Grava in a transaction that is undone unless it is done:
// a failure leaves a line in the error log and shows "Erro ao concluir essa
// operação"; every message comes after the transaction has ended. A row that
// another desk's write of the same moment held makes Grava run again in a new
// transaction once that write ended, so its checks see what it wrote.
//
// In alter mode the base notes what every control shows once Carrega and
// Prepara have run: alterado() then tells the controls the user changed, and a save reads
// only those into the record as loaded (Vinculos::le), so it writes only the
// user's changes (core/database/edicao.h checks them against other desks').

#include "core/base/desfecho.h"
#include "core/base/mensagem.h"
#include "core/base/modocadastro.h"
#include "core/shell/dialogopadrao.h"

#include <QHash>
#include <QVariant>

#include <functional>
#include <vector>

class QPushButton;

namespace velkor {

class TFrmCadPadrao : public TDialogoPadrao {
    Q_OBJECT
public:
    explicit TFrmCadPadrao(QWidget *owner);

    void DefineModo(ModoCadastro modo, qint64 chave);
    ModoCadastro modo() const { return m_modo; }
    qint64 codigo() const { return m_codigo; }
    bool editando() const { return Editando(m_modo); }
    QString GetCodigoInclusao() const { return QString::number(m_codigo); }

    // True once the record was saved; the opener reads it after the modal call.
    bool bConfirmou = false;

    QPushButton *btGravar;
    QPushButton *btCancelar;

    // Read-only look: labels, edits, memos and grids disabled.
    void somenteLeituraFrm();

    // Whether the user changed the control (for a composite, a control
    // inside it) since the record was shown; true when nothing was noted (a
    // new record) and for a control the base cannot read back (a grid).
    bool alterado(const QWidget *controle) const;
    std::function<bool(const QWidget *)> alterados() const
    {
        return [this](const QWidget *c) { return alterado(c); };
    }

    // What a failure to read the record says, for an opener with its own
    // text; by default "Erro ao abrir o formulario de cadastro." (error box).
    void DefineErroAbertura(const QString &texto, TipoMensagem tipo)
    {
        m_erroAbertura = texto;
        m_tipoErroAbertura = tipo;
    }

public slots:
    void btGravarClick();
    void btCancelarClick();

protected:
    virtual void Carrega() {}
    virtual Desfecho Grava() { return Desfecho::feito(); }
    // Before Grava's transaction, for what must be committed on its own first
    // (a column the record's statement needs); anything but done stops the save.
    virtual Desfecho AntesGravar() { return Desfecho::feito(); }
    virtual void Prepara() {}
    // The key of the record just included, for the opener.
    void DefineCodigo(qint64 codigo) { m_codigo = codigo; }
    // Inside Grava: the user already answered yes to the question it asked for.
    bool confirmado() const { return m_confirmado; }
    // Inside Grava: what the screen takes on once the save committed (the
    // record as stored now becomes the one loaded). A save that fails, up to
    // its commit, runs none of it, so the next save writes the same changes.
    void aoConcluir(std::function<void()> f) { m_aoConcluir.push_back(std::move(f)); }

    // Notes what the controls show now as what was loaded (the base does it
    // after Prepara; a descendant that loads the record again calls it).
    void guardaMostrado();

    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    void mostraModo();
    bool confereCampos();

    ModoCadastro m_modo = ModoCadastro::Nenhum;
    qint64 m_codigo = 0;
    bool m_confirmado = false;
    bool m_mostrado = false;
    bool m_fechando = false;
    QHash<const QWidget *, QVariant> m_controles;  // what each control showed once loaded
    std::vector<std::function<void()>> m_aoConcluir;  // of the running save
    QString m_erroAbertura = QStringLiteral("Erro ao abrir o formulario de cadastro.");
    TipoMensagem m_tipoErroAbertura = MsgErro;
};

}  // namespace velkor
