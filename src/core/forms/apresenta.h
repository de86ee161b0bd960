#pragma once
// How a screen shows what a rule answered: the text in its box, after the
// rule's transaction has ended; a refusal for empty fields puts the focus on
// the first of them.

#include "core/base/desfecho.h"

#include <functional>

class QLineEdit;
class QWidget;

namespace velkor {

// True when the rule did it. A question outcome is not asked here (false).
bool Apresenta(const Desfecho &d, QWidget *form = nullptr);

// A rule that may ask first: its question is asked and, on Yes, the rule runs
// again confirmed; a No ends it quietly. The outcome is shown; true when done.
bool ExecutaRegra(const std::function<Desfecho(bool confirmado)> &regra, QWidget *form = nullptr);

// True when the text typed in a search field can be searched; otherwise the
// reason is shown and the field takes the focus.
bool AceitaTextoPesquisa(QLineEdit *campo);

}  // namespace velkor
