#pragma once
// The photo of a member or dependant: the stored bytes as they are, shown
// when they can be decoded, the placeholder otherwise. The bytes change only
// when a picture is chosen or removed, so a picture this screen cannot show
// is saved back untouched.

#include <QByteArray>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velkor {

class QuadroFoto : public QWidget {
    Q_OBJECT
public:
    explicit QuadroFoto(QWidget *pai);

    QByteArray bytes() const { return m_bytes; }
    void defineBytes(const QByteArray &bytes);
    // A picture was decoded from the bytes.
    bool mostrando() const;

    QLabel *imPessoa;
    QLabel *imVazio;
    QPushButton *btCapturar, *btCelular, *btDesvincular;

    // The picture file the user chose (PNG, JPEG and the formats Qt reads).
    void Capturar();
    // The photo taken with the phone capture app.
    void CapturarCelular();
    void Desvincular();

private:
    QByteArray m_bytes;
};

}  // namespace velkor
