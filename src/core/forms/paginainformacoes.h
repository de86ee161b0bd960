#pragma once
// The read-only page "Informações complementares" of a list's detail: one
// label per caption, in order, that the screen fills for the current row.

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

class QLabel;
class QTabWidget;

namespace velkor {

class TFrmPadrao;

QList<QLabel *> PaginaInformacoes(QTabWidget *detalhe, const QStringList &rotulos,
                                  const QString &titulo = QStringLiteral("Informações complementares"));

// The same page on a list, its detail button shown, each label following the
// field named beside its caption in the current row.
QList<QLabel *> PaginaInformacoes(TFrmPadrao &lista, const std::vector<std::pair<QString, QString>> &rotulosCampos,
                                  const QString &titulo = QStringLiteral("Informações complementares"));

// The page's labels, in the order of their captions, into the screen's
// members that name them.
void GuardaRotulos(const QList<QLabel *> &rotulos, std::initializer_list<QLabel **> membros);

}  // namespace velkor
