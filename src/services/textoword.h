#pragma once
// Find and replace over the XML of a Word (.docx) part (word/document.xml, a
// header or a footer), with the effect of the word processor's own Find and
// Replace on the text the reader sees: a paragraph's text is the text of its
// runs taken together, so a word split over several runs (by spell-check
// marks, bookmarks or a change of formatting in the middle) is still found.
// The replacement goes into the run where the match begins and takes its
// formatting; the rest of the match is taken out of the runs that follow.

#include <QString>

namespace velkor {

// The bits of `opcoes`.
enum OpcoesSubstituicao {
    SubstituiTodas = 1,         // every occurrence; without it only the first one
    DiferenciaMaiusculas = 2,   // match case; without it "@NOME" also finds "@nome"
    CaracteresCuringa = 4,      // the search text is a wildcard pattern (see below)
};

// Replaces `busca` by `troca` in `xml` and returns how many occurrences were
// replaced. `troca` is plain text (written escaped, no special codes).
//
// Wildcards: "?" one character, "*" any run of characters (the shortest),
// "[abc]" "[a-z]" "[!abc]" a set, "{n}" "{n,}" "{n,m}" repetitions of the
// previous item, "@" one or more of it, "<" and ">" the start and end of a
// word, "(" ")" grouping and "\" taking the next character literally. Matching
// is then always case-sensitive, as in the word processor. References to groups
// in the replacement ("\1") and the "^" codes are not supported.
//
// A match never spans two paragraphs, a tab, a line break or a table cell.
int SubstituiTextoWord(QString &xml, const QString &busca, const QString &troca, int opcoes);

}  // namespace velkor
