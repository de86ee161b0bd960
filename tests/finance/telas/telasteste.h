#pragma once
// The finance screens over any finance fixture: the form hooks cleared
// before and after each test, deletes re-authenticated.

#include "core/forms/ganchosformularios.h"

namespace velkor::teste {

template <class Fixture>
class ComTelas : public Fixture {
protected:
    void SetUp() override
    {
        ganchosFormularios() = GanchosFormularios{};
        ganchosFormularios().Reautentica = [](QWidget *) { return true; };
        Fixture::SetUp();
    }
    void TearDown() override
    {
        ganchosFormularios() = GanchosFormularios{};
        Fixture::TearDown();
    }
};

}  // namespace velkor::teste
