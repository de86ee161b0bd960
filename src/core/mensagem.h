#pragma once
// Message boxes: 1 "Informação", 2 "Alerta", 3 "Erro"; and the yes/no question
// captioned "Confirmação".

#include <QString>

#include <functional>

namespace velkor {

enum TipoMensagem { MsgInformacao = 1, MsgAlerta = 2, MsgErro = 3, MsgPergunta = 10 };

// Shows the box and returns the button pressed (QMessageBox::StandardButton);
// any other kind shows nothing and returns 0.
int Mensagem(const QString &texto, int tipo);
// Yes/No question; true for Yes. Captioned "Confirmação" unless told otherwise.
bool Pergunta(const QString &texto, const QString &titulo = {});

// Replaces the boxes by a function (tests, batch runs); an empty one restores them.
using CapturaMensagem = std::function<int(const QString &texto, int tipo)>;
void DefineCapturaMensagem(CapturaMensagem captura);

}  // namespace velkor
