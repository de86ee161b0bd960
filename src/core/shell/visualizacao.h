#pragma once
// The modal print preview: pages, zoom, print through the print dialog and
// "Salvar" in the four export formats.

#include "core/report/modelo.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace velkor::relatorio {

class DlgVisualizacao : public QDialog {
    Q_OBJECT
public:
    explicit DlgVisualizacao(Documento doc, QWidget *pai = nullptr);

    const Documento &documento() const { return m_doc; }
    int paginaAtual() const { return m_pagina; }
    double zoom() const { return m_zoom; }
    // The document went out from here: printed through the dialog or saved.
    bool emitiu() const { return m_emitiu; }
    // The print dialog starts on this printer (by name, when installed) with these copies.
    void defineImpressora(const QString &nome, int copias);

public slots:
    void mostraPagina(int numero);  // 1-based
    void defineZoom(double fator);
    void imprimir();
    // Asks for the file and format; returns the file written (empty when cancelled or failed).
    QString salvar();
    // Without the dialog (tests and callers that already know the file).
    bool salvarComo(const QString &arquivo, const QString &filtro);

private:
    void atualiza();

    Documento m_doc;
    int m_pagina = 1;
    double m_zoom = 1.0;
    QString m_impressora;
    int m_copias = 1;
    bool m_emitiu = false;
    QScrollArea *m_rolagem = nullptr;
    QLabel *m_imagem = nullptr;
    QSpinBox *m_spPagina = nullptr;
    QLabel *m_lbTotal = nullptr;
    QComboBox *m_cbZoom = nullptr;
};

// Shows the document in the modal preview.
int VisualizaRelatorio(const Documento &doc, QWidget *pai = nullptr);

}  // namespace velkor::relatorio
