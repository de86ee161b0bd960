#pragma once
// The application object: every exception that no screen caught ends in the
// main window's handler instead of tearing the program down.

#include <QApplication>

namespace velkor {

class TAplicacao : public QApplication {
public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// Hands a caught exception to the main window's handler (or to stderr before it exists).
void TrataExcecaoAplicacao(const QString &mensagem, const QString &sql = QString());

}  // namespace velkor
