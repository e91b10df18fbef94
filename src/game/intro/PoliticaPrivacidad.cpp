/*
 * Shows the policy panel only while no acceptance is stored, and records the acceptance when it is
 * given. The logo's active state is the signal to the loading routine, which waits for it to be
 * visible.
 */
#include "game/intro/PoliticaPrivacidad.h"

#include "engine/Runtime.h"
#include "game/progress/SavedProgress.h"

void PoliticaPrivacidad::Start() {
    urlPolitica = runtime().settings().Get("url.politica");
    if (progress::SavedProgress(runtime().store()).Get(progress::kPrivacyPolicy) != 0) return;
    PanelFor(runtime().device().language)->SetActive(true);
    logo->SetActive(false);
}

// Names are compared exactly, and any other language gets the English panel.
engine::Object* PoliticaPrivacidad::PanelFor(const std::string& language) const {
    if (language == "Spanish") return panelES;
    if (language == "French") return panelFR;
    if (language == "Italian") return panelIT;
    if (language == "Portuguese") return panelPO;
    return panelEN;
}

void PoliticaPrivacidad::IrAPoliticaWeb() { runtime().device().OpenUrl(urlPolitica); }

void PoliticaPrivacidad::AceptarPolitica() {
    // Closes all five, so the panel that was opened need not be remembered.
    for (engine::Object* panel : {panelES, panelFR, panelIT, panelPO, panelEN}) panel->SetActive(false);
    progress::SavedProgress saved(runtime().store());
    saved.Set(progress::kPrivacyPolicy, 1);
    saved.Commit();
    logo->SetActive(true);
}
