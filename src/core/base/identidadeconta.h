#pragma once
// Whose account a bank's file names. A bank return and a statement carry the
// account they belong to; numbers repeat from one account to the next, so a
// file read into another account would settle or reconcile its movements.
// Every reader compares what the file names with the account chosen by the
// same rule, here.

#include <QString>

namespace velkor {

// A number as files and accounts are compared: its digits without leading
// zeros. Blanks, ".", "/" and "-" between the digits are let through; empty
// when there is no digit but zeros (nothing was named) or when some other
// character stands in it (no number at all).
QString NumeroIdentidade(const QString &texto);

// A number and its check digit, as a file or an account gives them.
struct NumeroComDigito {
    QString numero, digito;
};

// "12345-6" as an account is typed: the number before the hyphen, the digit
// after it (none without a hyphen).
NumeroComDigito SeparaDigito(const QString &texto);

// Whether the file's number is the account's: equal numbers, and equal check
// digits when both sides give one (a digit compared as a letter, "X" too).
// A file that names no number tells nothing: true. An account that names no
// number cannot be told from another: false (the callers refuse it first,
// naming what to fill in). A file's number given with no digit apart may
// carry the digit as its last one.
bool NumeroConfere(const NumeroComDigito &arquivo, const NumeroComDigito &conta);

}  // namespace velkor
