#include "core/components/funcoescomponentes.h"
#include "core/shell/cores.h"
#include "core/shell/dialogopadrao.h"

#include "core/components/comportamento.h"
#include "core/components/data.h"
#include "core/components/editnumerico.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/components/zncompetencia.h"
#include "core/components/znhora.h"
#include "core/components/znstg.h"
#include "core/database/dm.h"
#include "core/base/desfecho.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/textos.h"

#include <QFocusEvent>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QPointer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QSqlRecord>
#include <QTextEdit>
#include <QValidator>

#include <algorithm>

namespace velkor {

namespace {

bool controleVazio(const QWidget *c)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(c)) {
        if (combo->currentText().trimmed().isEmpty()) return true;
        const auto *zn = qobject_cast<const TZNCombo *>(c);
        return zn && zn->MostraCheckbox() && zn->VetSel.isEmpty();
    }
    if (const auto *data = qobject_cast<const TData *>(c)) return data->displayText() == mascara::DataVazia;
    if (const auto *edit = qobject_cast<const QLineEdit *>(c)) {
        if (edit->inputMask().isEmpty()) return edit->text().trimmed().isEmpty();
        // A time of 00:00 is midnight, a time like any other.
        static const QStringList vazias = {
            QStringLiteral("  :  "),          QStringLiteral("  :  :  "),   QStringLiteral("  /    "),
            QStringLiteral("   .   .   -  "), QStringLiteral("(  )      -    "), QStringLiteral("  .   -   "),
        };
        if (vazias.contains(edit->displayText())) return true;
        // Whatever the mask's blank character, nothing typed leaves only its
        // separators: "___.___.___-__", "(__) _____-____".
        for (const QChar c : edit->text())
            if (c.isLetterOrNumber()) return false;
        return true;
    }
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(c)) return memo->toPlainText().isEmpty();
    if (const auto *memo = qobject_cast<const QTextEdit *>(c)) return memo->toPlainText().isEmpty();
    return false;
}

QString linhaGrade(int tag)
{
    switch (tag) {
    case 6: return QStringLiteral("[ Não é possível realizar uma prescrição sem medicamentos ]");
    case 7: return QStringLiteral("[ Não é possível realizar uma solicitação sem exames ]");
    case 8: return QStringLiteral("[ Não é possível cadastrar um compromisso sem selecionar os médicos ]");
    case 9: return QStringLiteral("[ Não é possível cadastrar um médico sem configurar pelo menos 1 impresso ]");
    case 10: return QStringLiteral("[ Não é possível cadastrar um contas a pagar em lote sem fornecedores vinculados ]");
    case 11: return QStringLiteral("[ Não é possível realizar uma solicitação de exames sem exames ]");
    case 12: return QStringLiteral("[ Não é possível cadastrar uma região sem cidade ]");
    default: return {};
    }
}

void carregaCombo(TZNCombo *combo, QSqlQuery &q)
{
    while (ProximaLinha(Dm(), q)) {
        combo->Vetor << q.value(QStringLiteral("EMP_CODIGO")).toString();
        combo->addItem(q.value(QStringLiteral("EMP_FANTASIA")).toString());
    }
    if (combo->count() > 0) combo->setCurrentIndex(0);
}

}  // namespace

namespace {
struct Vazio {
    QString linha;
    QWidget *controle;
};

std::vector<Vazio> obrigatoriosVazios(QWidget *form)
{
    std::vector<Vazio> vazios;
    for (QObject *o : form->findChildren<QObject *>()) {
        if (auto *rotulo = qobject_cast<QLabel *>(o); rotulo && Tag(rotulo) == 1) {
            if (rotulo->buddy() && !EntradaDeLinha(rotulo->buddy()) && controleVazio(rotulo->buddy()))
                vazios.push_back({LinhaObrigatorio(rotulo->text().remove(u'&')), rotulo->buddy()});
        } else if (auto *grade = qobject_cast<TZNStg *>(o); grade && Tag(grade) > 0) {
            const QTableWidgetItem *celula = grade->rowCount() > 0 ? grade->item(0, 1) : nullptr;
            if (!celula || celula->text().isEmpty()) {
                const QString linha = linhaGrade(Tag(grade));
                if (!linha.isEmpty()) vazios.push_back({linha, grade});
            }
        }
    }
    return vazios;
}
}  // namespace

QStringList CamposObrigatoriosVazios(QWidget *form)
{
    QStringList linhas;
    for (const Vazio &v : obrigatoriosVazios(form)) linhas << v.linha;
    return linhas;
}

bool VerificaObrigatorios(QWidget *form, const std::function<bool(const QWidget *)> &alterado)
{
    // A mandatory field holding what its own check refuses (an impossible
    // date left for correction) is no field filled: its refusal is said.
    for (QLabel *rotulo : form->findChildren<QLabel *>()) {
        QWidget *campo = rotulo->buddy();
        if (Tag(rotulo) != 1 || !campo || EntradaDeLinha(campo) || (alterado && !alterado(campo))) continue;
        if (const QString recusa = RecusaDoCampo(campo); !recusa.isEmpty()) {
            DizRecusa(campo, recusa);
            MostraControle(campo);
            return true;
        }
    }
    const std::vector<Vazio> vazios = obrigatoriosVazios(form);
    if (vazios.empty()) return false;
    QStringList linhas;
    for (const Vazio &v : vazios) linhas << v.linha;
    Mensagem(TextoObrigatorios(linhas), MsgInformacao);
    MostraControle(vazios.front().controle);
    return true;
}

std::optional<RegraValor> RegraDoCampo(const QWidget *c)
{
    if (const auto *zn = qobject_cast<const TZNEdit *>(c)) return zn->regraValor();
    if (const auto *n = qobject_cast<const TeditNumerico *>(c)) return n->regraValor();
    return std::nullopt;
}

bool ValorDoCampoLegivel(const QWidget *c)
{
    const std::optional<RegraValor> regra = RegraDoCampo(c);
    return !regra || ValorLegivel(qobject_cast<const QLineEdit *>(c)->text(), *regra);
}

QString RecusaDoCampo(const QWidget *c)
{
    if (const auto *d = qobject_cast<const TData *>(c)) return d->recusa();
    if (const auto *h = qobject_cast<const TZNHora *>(c)) return h->recusa();
    if (const auto *m = qobject_cast<const TZNCompetencia *>(c)) return m->recusa();
    if (const auto *zn = qobject_cast<const TZNEdit *>(c)) return zn->recusa();
    if (const auto *n = qobject_cast<const TeditNumerico *>(c)) return n->recusa();
    return {};
}

QString CompletoDoCampo(const QWidget *c)
{
    if (const auto *d = qobject_cast<const TData *>(c)) return d->completo();
    if (const auto *h = qobject_cast<const TZNHora *>(c)) return h->completo();
    if (const auto *m = qobject_cast<const TZNCompetencia *>(c)) return m->completo();
    return {};
}

bool ConfereValor(QLineEdit *e)
{
    // What the user typed and never left (Enter on Gravar, F5), or left for
    // the save's button, is checked here: an unreadable amount or date is
    // not saved as zero or none, nor an emptied amount. The refusal is said
    // before the field takes the focus, so what entering it does (a value
    // proposed) cannot hide it.
    if (!e->isEnabled() || e->isReadOnly()) return true;
    QString recusa = RecusaDoCampo(e);
    if (const std::optional<RegraValor> regra = RegraDoCampo(e); recusa.isEmpty() && regra)
        recusa = TextoValorVazio(e, *regra);
    if (recusa.isEmpty()) {
        // Taken as leaving it takes it: a date, month or hour partly typed is
        // read complete, never as none.
        if (const QString c = CompletoDoCampo(e); !c.isNull() && c != e->displayText()) e->setText(c);
        return true;
    }
    DizRecusa(e, recusa);
    MostraControle(e);
    return false;
}

bool ConfereValores(QWidget *form, const std::function<bool(const QWidget *)> &alterado)
{
    // A field of an entry row adds to a list when its own button says so: it
    // is no field of the record, and never stops the record's save.
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        if (!EntradaDeLinha(e) && (!alterado || alterado(e)) && !ConfereValor(e)) return false;
    return true;
}

namespace {
// The field the user is still in, left as leaving it would.
bool concluiEdicao(QWidget *campo)
{
    auto *janela = campo ? qobject_cast<TDialogoPadrao *>(campo->window()) : nullptr;
    return !janela || janela->ConcluiEdicao();
}
}  // namespace

bool ConfereDigitacao(QWidget *area) { return concluiEdicao(area) && ConfereValores(area); }

bool ConfereDigitacao(std::initializer_list<QLineEdit *> campos)
{
    if (campos.size() > 0 && !concluiEdicao(*campos.begin())) return false;
    for (QLineEdit *c : campos)
        if (!ConfereValor(c)) return false;
    return true;
}

namespace {
// The exit of a control that is none of the program's own edits.
class SaidaDeControle : public QObject {
public:
    SaidaDeControle(QWidget *campo, QObject *contexto, std::function<void()> saida)
        : QObject(campo), m_campo(campo), m_contexto(contexto), m_saida(std::move(saida))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == m_campo && evento->type() == QEvent::FocusOut && m_contexto &&
            ConfereAoSair(m_campo, static_cast<QFocusEvent *>(evento)))
            m_saida();
        return false;
    }

private:
    QWidget *m_campo;
    QPointer<QObject> m_contexto;
    std::function<void()> m_saida;
};

template <class Campo>
bool ligaSaida(QWidget *campo, QObject *contexto, std::function<void()> &saida)
{
    auto *c = qobject_cast<Campo *>(campo);
    if (!c) return false;
    QObject::connect(c, &Campo::saiu, contexto, std::move(saida));
    return true;
}
}  // namespace

void AoSairDoCampo(QWidget *campo, QObject *contexto, std::function<void()> saida)
{
    if (ligaSaida<TData>(campo, contexto, saida) || ligaSaida<TZNHora>(campo, contexto, saida) ||
        ligaSaida<TZNCompetencia>(campo, contexto, saida) || ligaSaida<TZNEdit>(campo, contexto, saida) ||
        ligaSaida<TeditNumerico>(campo, contexto, saida))
        return;
    new SaidaDeControle(campo, contexto, std::move(saida));
}

void MostraControle(QWidget *controle)
{
    if (!controle) return;
    for (QWidget *w = controle; w && !w->isWindow(); w = w->parentWidget()) {
        auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget());
        if (!pilha) continue;
        if (auto *abas = qobject_cast<QTabWidget *>(pilha->parentWidget()))
            abas->setCurrentIndex(abas->indexOf(w));
        else
            pilha->setCurrentWidget(w);
    }
    controle->setFocus(Qt::OtherFocusReason);
}

namespace {
// A control the user can get to: none of its tab pages is one kept out of
// sight, nor is it inside a panel hidden on purpose (a page not shown is
// only behind another).
bool alcancavel(const QWidget *controle, const QWidget *form)
{
    for (const QWidget *w = controle; w && w != form; w = w->parentWidget()) {
        const auto *pilha = qobject_cast<const QStackedWidget *>(w->parentWidget());
        if (!pilha) {
            if (w->parentWidget() && !w->isVisibleTo(w->parentWidget())) return false;
            continue;
        }
        if (const auto *abas = qobject_cast<const QTabWidget *>(pilha->parentWidget())) {
            const int i = abas->indexOf(const_cast<QWidget *>(w));
            if (!abas->isTabVisible(i) || !abas->isTabEnabled(i)) return false;
        }
    }
    return true;
}

// A caption as a refusal names it: no "&", no closing ":".
QString textoDoRotulo(QString texto)
{
    texto = texto.remove(u'&').trimmed();
    if (texto.endsWith(u':')) texto.chop(1);
    return texto.trimmed();
}

// The first widget of a layout item (a field with a note beside it in a box of its own).
QWidget *primeiroWidget(QLayoutItem *item)
{
    if (!item) return nullptr;
    if (item->widget()) return item->widget();
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget *w = primeiroWidget(l->itemAt(i))) return w;
    return nullptr;
}

// The field a caption no shortcut leads to stands for, as it is laid out:
// the next cell of its grid row, the field of its form row, the widget after
// it in its box (a caption above its memo); null when that is no field.
QWidget *campoAoLado(QLabel *rotulo)
{
    QWidget *pai = rotulo->parentWidget();
    if (!pai) return nullptr;
    QWidget *campo = nullptr;
    for (QLayout *l : pai->findChildren<QLayout *>()) {
        const int i = l->indexOf(rotulo);
        if (i < 0) continue;
        if (auto *grade = qobject_cast<QGridLayout *>(l)) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            campo = primeiroWidget(grade->itemAtPosition(linha, coluna + colunas));
        } else if (auto *formulario = qobject_cast<QFormLayout *>(l)) {
            int linha = 0;
            QFormLayout::ItemRole papel = QFormLayout::FieldRole;
            formulario->getItemPosition(i, &linha, &papel);
            if (papel == QFormLayout::LabelRole) campo = primeiroWidget(formulario->itemAt(linha, QFormLayout::FieldRole));
        } else if (qobject_cast<QBoxLayout *>(l)) {
            campo = primeiroWidget(l->itemAt(i + 1));
        }
        break;
    }
    if (!campo || qobject_cast<QLabel *>(campo)) return nullptr;
    return campo->focusPolicy() != Qt::NoFocus || campo->focusProxy() ? campo : nullptr;
}
}  // namespace

QWidget *ControleDoRotulo(QWidget *form, const QString &rotulo)
{
    const QString procurado = textoDoRotulo(rotulo);
    // A field the rule names otherwise than its caption carries that name.
    for (QWidget *w : form->findChildren<QWidget *>())
        if (w->accessibleName() == procurado) return w;
    // Two fields of one caption, one on a page kept hidden: the other.
    QWidget *escondido = nullptr;
    for (QLabel *l : form->findChildren<QLabel *>()) {
        if (!l->buddy() || textoDoRotulo(l->text()) != procurado) continue;
        if (alcancavel(l->buddy(), form)) return l->buddy();
        if (!escondido) escondido = l->buddy();
    }
    if (escondido) return escondido;
    // A field that is a tab's whole page ("Obs") is named by the tab.
    for (QTabWidget *abas : form->findChildren<QTabWidget *>())
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i).remove(u'&').trimmed() == procurado) return abas->widget(i);
    // Last, a caption laid beside (or above) its field without leading to it.
    for (QLabel *l : form->findChildren<QLabel *>()) {
        if (l->buddy() || textoDoRotulo(l->text()) != procurado) continue;
        QWidget *campo = campoAoLado(l);
        if (!campo) continue;
        if (alcancavel(campo, form)) return campo;
        if (!escondido) escondido = campo;
    }
    return escondido;
}

namespace {
const QLabel *rotuloDe(const QWidget *janela, const QWidget *w)
{
    for (const QLabel *l : janela->findChildren<QLabel *>())
        if (l->buddy() == w) return l;
    for (const QFormLayout *f : janela->findChildren<QFormLayout *>())
        if (const auto *l = qobject_cast<const QLabel *>(f->labelForField(const_cast<QWidget *>(w)))) return l;
    return nullptr;
}
}  // namespace

QString RotuloDoCampo(const QWidget *controle)
{
    if (!controle) return {};
    const QWidget *janela = controle->window();
    const QLabel *rotulo = nullptr;
    // A caption may lead to the box that holds the field with a note beside it
    // ("% Desc." and "(Somente sobre a mensalidade)"): the nearest one names it.
    for (const QWidget *w = controle; w && w != janela && !rotulo; w = w->parentWidget()) rotulo = rotuloDe(janela, w);
    // A field no caption stands beside is named by the name it was given.
    if (!rotulo) return controle->accessibleName();
    return textoDoRotulo(rotulo->text());
}

void ForcaMaiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString maiusculo = EmMaiusculas(texto);
        if (maiusculo == texto) return;
        // Where it was in the text as shown: an accent pasted apart from its
        // letter is one character with it now.
        const int cursor = int(EmMaiusculas(texto.left(edit->cursorPosition())).size());
        edit->setText(maiusculo);
        edit->setCursorPosition(cursor);
    });
}

bool AjustaAoLimite(QString &texto, int &cursor, int caracteres, bool tornaPlano)
{
    bool mudou = false;
    if (tornaPlano && !TextoJaPlano(texto)) {
        const QString plano = TextoPlano(texto);
        if (plano != texto) {
            cursor = int(TextoPlano(texto.left(cursor)).size());
            texto = plano;
            mudou = true;
        }
    }
    cursor = std::clamp(cursor, 0, int(texto.size()));
    if (caracteres > 0 && texto.size() > caracteres) {
        const int excesso = int(texto.size()) - caracteres;
        // What was just typed or pasted ends at the cursor.
        const int fim = std::max(cursor, excesso);
        texto.remove(fim - excesso, excesso);
        cursor = fim - excesso;
        mudou = true;
    }
    return mudou;
}

namespace {
// Put before the edit's own validator by LimitaCaracteres.
class LimiteComoGravado final : public QValidator {
public:
    LimiteComoGravado(QLineEdit *edit, int caracteres, const QValidator *proprio)
        : QValidator(edit), m_edit(edit), m_caracteres(caracteres), m_proprio(proprio)
    {
    }
    void defineLimite(int caracteres) { m_caracteres = caracteres; }
    State validate(QString &texto, int &cursor) const override
    {
        AjustaAoLimite(texto, cursor, m_caracteres, m_edit->echoMode() == QLineEdit::Normal);
        return m_proprio ? m_proprio->validate(texto, cursor) : Acceptable;
    }
    void fixup(QString &texto) const override
    {
        if (m_proprio) m_proprio->fixup(texto);
    }

private:
    QLineEdit *m_edit;
    int m_caracteres;
    QPointer<const QValidator> m_proprio;
};
}  // namespace

void LimitaCaracteres(QLineEdit *edit, int caracteres)
{
    if (auto *limite = dynamic_cast<LimiteComoGravado *>(const_cast<QValidator *>(edit->validator())))
        limite->defineLimite(caracteres);
    else
        edit->setValidator(new LimiteComoGravado(edit, caracteres, edit->validator()));
    // The edit's own maximum would cut a pasted text before it is made plain.
    edit->setMaxLength(32767);
}

bool LetraParaPesquisa(const QKeyEvent *e, QLineEdit *pesquisa, bool digitos)
{
    const bool letra = e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z;
    const bool digito = digitos && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9;
    // The numeric keypad marks its digits with a modifier of its own.
    if ((e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier || !(letra || digito))
        return false;
    pesquisa->setText(e->text().toUpper());
    pesquisa->setFocus();
    pesquisa->end(false);
    return true;
}

void SomenteLeitura(QLineEdit *edit)
{
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    edit->setPalette(p);
}

void FormataFormulario(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (auto *grade = qobject_cast<TZNStg *>(w)) {
            grade->verticalHeader()->setDefaultSectionSize(19);
        } else if (w->objectName() == QLatin1String("pnTopoCaption")) {
            w->setAutoFillBackground(true);
            QPalette p = w->palette();
            p.setColor(QPalette::Window, constantes::CorTitulo);
            w->setPalette(p);
        } else if (auto *rotulo = qobject_cast<QLabel *>(w); rotulo && w->objectName() == QLatin1String("lbTopoCaption")) {
            QPalette p = rotulo->palette();
            p.setColor(QPalette::WindowText, constantes::CorFonteTitulo);
            rotulo->setPalette(p);
        }
    }
}

int IndiceComboValor(const TZNCombo *combo, const QString &codigo)
{
    const auto i = combo->Vetor.lastIndexOf(codigo);
    return i < 0 ? 0 : int(i);
}

void SelecionaValorGuardado(TZNCombo *combo, const QString &codigo, const std::function<QString()> &texto)
{
    if (!combo->Vetor.contains(codigo)) {
        combo->Vetor << codigo;
        combo->addItem(texto());
    }
    combo->setCurrentIndex(IndiceComboValor(combo, codigo));
}

void CarregaEmpresas(TZNCombo *combo)
{
    QString sql = QStringLiteral("select emp_codigo, emp_fantasia from empresa where emp_codigo > 0");
    QVariantList valores;
    const auto &u = sessao().InfoUsuario;
    if (u.Usr_Codigo != 0) {
        QStringList marcas;
        for (const QString &parte : u.Usr_EmpVisualiza.split(u',')) {
            bool ok = false;
            const int codigo = parte.trimmed().toInt(&ok);
            if (!ok) continue;
            marcas << QStringLiteral("?");
            valores << codigo;
        }
        sql += marcas.isEmpty() ? QStringLiteral(" and 1 = 0")
                                : QStringLiteral(" and emp_codigo in (%1)").arg(marcas.join(u','));
    }
    sql += QStringLiteral(" order by emp_fantasia");
    QSqlQuery q = Dm().executa(sql, valores);
    carregaCombo(combo, q);
}

void CarregaEmpresasAtivas(TZNCombo *combo, bool somenteAtivas)
{
    QString sql = QStringLiteral("select emp_codigo, emp_fantasia from empresa");
    if (somenteAtivas) sql += QStringLiteral(" where coalesce(emp_situacao,1) = 1");
    sql += QStringLiteral(" order by emp_fantasia");
    QSqlQuery q = Dm().executa(sql);
    carregaCombo(combo, q);
}

void LimpaPrimeiraLinhaGrid(TZNStg *grade)
{
    if (grade->rowCount() == 0) return;
    for (int c = 0; c < grade->columnCount(); ++c)
        if (QTableWidgetItem *it = grade->item(0, c)) it->setText(QString());
}

void ExcluiLinhaGrid(TZNStg *grade)
{
    const int linha = grade->currentRow();
    if (linha < 0 || linha >= grade->rowCount()) return;
    if (grade->rowCount() > 1) {
        grade->removeRow(linha);
        return;
    }
    for (int c = 0; c < grade->columnCount(); ++c)
        if (QTableWidgetItem *it = grade->item(0, c)) it->setText(QString());
}

QString TextoDigitado(const QLineEdit *edit)
{
    const QString t = edit->text();
    for (const QChar c : t)
        if (c.isLetterOrNumber()) return t;
    return {};
}

}  // namespace velkor
