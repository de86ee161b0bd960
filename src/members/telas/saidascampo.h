#pragma once
// The exits of an editor's fields: what runs when the user leaves a field
// (not when a message box or a lookup list takes the focus, nor for a text
// the field's own check refused: AoSairDoCampo).

#include <QObject>

#include <functional>

class QWidget;

namespace velkor {

class SaidasCampo : public QObject {
public:
    explicit SaidasCampo(QObject *dono) : QObject(dono) {}
    void liga(QWidget *campo, std::function<void()> saida);
};

}  // namespace velkor
