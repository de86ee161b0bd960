/*
 * Keeps the list of medication routes and turns a route number into its name or into the "Uso ..."
 * line, with a number outside the list giving an empty name.
 */
#include "clinic/vias.h"

namespace velkor {

const QStringList &ViasMedicamento()
{
    // Built once and returned by reference. The position is the route number, so reordering or
    // inserting entries changes the meaning of existing numbers.
    static const QStringList vias{
        QStringLiteral("INTERNO"),       QStringLiteral("EXTERNO"),    QStringLiteral("INALATÓRIO"),
        QStringLiteral("INTRA-VAGINAL"), QStringLiteral("ENDOVENOSO"), QStringLiteral("INTRA-MUSCULAR"),
        QStringLiteral("NASAL"),         QStringLiteral("OFTALMOLÓGICO"), QStringLiteral("OTOLÓGICO"),
        QStringLiteral("RETAL"),         QStringLiteral("SUBCUTÂNEO"), QStringLiteral("TÓPICO"),
        QStringLiteral("VIA ORAL")};
    return vias;
}

QString NomeVia(int via)
{
    const QStringList &v = ViasMedicamento();
    return via >= 0 && via < v.size() ? v[via] : QString();
}

QString LinhaUso(int via)
{
    const QString nome = NomeVia(via).toLower();
    if (nome.isEmpty()) return QStringLiteral("Uso ");
    // Route 12, "VIA ORAL", is lowered to "via oral" and becomes "Uso Via oral".
    return QStringLiteral("Uso ") + nome.left(1).toUpper() + nome.mid(1);
}

}  // namespace velkor
