#pragma once
// The error-report window an exception no screen caught opens (GUI tests):
// closed as soon as it is up, its text kept, so a test can say none opened.

#include "core/shell/errosaplicacao.h"

#include <QStringList>
#include <QTimer>

namespace velkor::teste {

class RelatoriosDeErro {
public:
    RelatoriosDeErro()
    {
        // Polled from the report's own event loop, the only one running while it is up.
        m_vigia.setInterval(0);
        QObject::connect(&m_vigia, &QTimer::timeout, [this] {
            if (auto *r = TFrmReportarErro::aberta(); r && r->isVisible()) {
                textos << r->textoErros();
                r->reject();
            }
        });
        m_vigia.start();
    }

    QStringList textos;

private:
    QTimer m_vigia;
};

}  // namespace velkor::teste
