/*
 * These helpers are called by editor screens and keep no state about them. The choice lists are
 * built once and handed out by reference. The other functions act on the widget or texts passed
 * in, reading the window, buddy or text at the moment of the call. Where an input is refused, the
 * user gets a message before control returns.
 */
#include "members/telas/camposassociado.h"

#include "core/base/mensagem.h"
#include "core/base/validacoes.h"
#include "core/components/comportamento.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/network/servicos.h"
#include "core/shell/teclado.h"
#include "members/servicosendereco.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velkor {

const QStringList &ItensSexo()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the screens that hold it.
    static const QStringList i = {QStringLiteral("M"), QStringLiteral("F")};
    return i;
}

const QStringList &ItensEstadoCivil()
{
    static const QStringList i = {
        QStringLiteral("SOLTEIRO"),   QStringLiteral("SOLTEIRA"),   QStringLiteral("CASADO"),
        QStringLiteral("CASADA"),     QStringLiteral("SEPARADO"),   QStringLiteral("SEPARADA"),
        QStringLiteral("VIUVO"),      QStringLiteral("VIUVA"),      QStringLiteral("DIVORCIADO"),
        QStringLiteral("DIVORCIADA"), QStringLiteral("CONVIVENTE")};
    return i;
}

const QStringList &ItensAppVerPreco()
{
    // Index 0 is the refusal and index 1 the permission; swapping the texts would invert any index
    // taken from this list.
    static const QStringList i = {QStringLiteral("NÃO VER PREÇO DE MEDICAMENTOS"),
                                  QStringLiteral("VER PREÇO DE MEDICAMENTOS")};
    return i;
}

QToolButton *BotaoEdicao(QWidget *pai, const QString &nome, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(QStringLiteral("..."));
    b->setToolTip(dica);
    // A click leaves the focus where it was, so pressing the button does not by itself trigger the
    // leave handling of the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void MarcaObrigatorio(QWidget *campo, bool obrigatorio)
{
    auto *consulta = qobject_cast<TCampoConsulta *>(campo);
    for (QLabel *l : campo->window()->findChildren<QLabel *>()) {
        // After the first call the buddy of a code field's caption is edCodigo, no longer campo.
        // The second test lets a later call find that caption again, for instance to clear the
        // mark.
        if (l->buddy() != campo && !(consulta && l->buddy() == consulta->edCodigo)) continue;
        // a code field is tested by its code
        if (consulta) l->setBuddy(consulta->edCodigo);
        DefineTag(l, obrigatorio ? 1 : 0);
        QFont f = l->font();
        f.setBold(obrigatorio);
        l->setFont(f);
    }
}

bool ConfereEmail(QLineEdit *edit)
{
    const QString email = edit->text().trimmed();
    if (email.isEmpty() || ValidaEmail(email)) return true;
    VoltaFoco(edit);
    Mensagem(QStringLiteral("Email inválido, por favor verifique."), MsgInformacao);
    return false;
}

void AbreMapa(const QString &logradouro, const QString &numero, const QString &cidade)
{
    // Trimmed before the test, so a number typed as blanks counts as missing.
    if (logradouro.trimmed().isEmpty() || numero.trimmed().isEmpty() || cidade.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Para abrir o mapa é necessário ter o endereço, número e cidade preenchidas."),
                 MsgInformacao);
        return;
    }
    const QUrl url = EnderecoMapaAssociado(logradouro.trimmed(), numero.trimmed(), cidade.trimmed());
    if (!url.isValid() || url.isEmpty()) {
        Mensagem(MapaNaoConfigurado, MsgInformacao);
        return;
    }
    AbreUrl(url);
}

}  // namespace velkor
