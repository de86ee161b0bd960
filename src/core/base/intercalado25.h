#pragma once
// The Interleaved 2 of 5 symbol of bank slips, as a row of elements: "0" a
// narrow element, "1" a wide one, bars and spaces alternating from a bar. The
// report engine draws it into its boxes and the slip's barcode into its
// picture; both take the elements from here.

#include <QString>
#include <QStringView>

namespace velkor {

// Start "0000", the digits two at a time (the first one's five elements are
// the bars, the second one's the spaces between them) and stop "100": 227
// elements for the 44 digits of a slip. An odd count gets a leading zero.
// Empty when the text is empty or holds anything but digits.
QString ElementosIntercalado25(QStringView digitos);

}  // namespace velkor
