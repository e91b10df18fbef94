// The privacy gate of the intro scene: until the player accepts the policy once, a panel in the
// device's language is shown and the logo is hidden, which holds the game scene back.
#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

class PoliticaPrivacidad : public engine::Behaviour {
public:
    // The policy panels in Spanish, French, Italian, Portuguese and English.
    engine::Object* panelES = nullptr;
    engine::Object* panelFR = nullptr;
    engine::Object* panelIT = nullptr;
    engine::Object* panelPO = nullptr;
    engine::Object* panelEN = nullptr;
    engine::Object* logo = nullptr;

    void Start() override;
    void IrAPoliticaWeb();
    void AceptarPolitica();

    // The panel for a device language by its English name.
    engine::Object* PanelFor(const std::string& language) const;

private:
    std::string urlPolitica;
};
