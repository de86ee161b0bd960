#pragma once
// What the member and dependant editors share: the choices of their combos,
// the small buttons beside a field, the mandatory mark of a caption, the
// e-mail check on leaving the field and the map of the address.

#include <QString>
#include <QStringList>

class QLineEdit;
class QToolButton;
class QWidget;

namespace velkor {

// The member-permission line of the member screens.
inline constexpr int LinhaPermissaoAssociado = 2002;

const QStringList &ItensSexo();
const QStringList &ItensEstadoCivil();
const QStringList &ItensAppVerPreco();

// A small button with its hint, beside a field.
QToolButton *BotaoEdicao(QWidget *pai, const QString &nome, const QString &dica);
// The caption of the field (its buddy) gets Tag 1 and a bold font.
void MarcaObrigatorio(QWidget *campo, bool obrigatorio = true);
// A non-empty address that is no e-mail: message and the focus back.
bool ConfereEmail(QLineEdit *edit);
// Street, number and city needed; then the map service, when configured.
void AbreMapa(const QString &logradouro, const QString &numero, const QString &cidade);

}  // namespace velkor
