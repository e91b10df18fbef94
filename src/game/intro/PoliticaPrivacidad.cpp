/*
 * Holds the intro at the privacy policy until it is accepted. While the stored flag is 0, Start
 * opens the panel in the device's language and hides the logo, which the loading screen waits for;
 * AceptarPolitica stores the acceptance and shows the logo again, so that loading can go on.
 */
#include "game/intro/PoliticaPrivacidad.h"

#include "engine/Runtime.h"
#include "game/progress/SavedProgress.h"
#include "game/words/Words.h"

void PoliticaPrivacidad::Start() {
    urlPolitica = runtime().settings().Get("url.politica");
    if (progress::SavedProgress(runtime().store()).Get(progress::kPrivacyPolicy) != 0) return;
    PanelFor(runtime().device().language)->SetActive(true);
    logo->SetActive(false);
}

engine::Object* PoliticaPrivacidad::PanelFor(const std::string& language) const {
    // The same choice as every other text of the game.
    switch (words::LanguageFor(language)) {
        case words::Language::Spanish:
            return panelES;
        case words::Language::French:
            return panelFR;
        case words::Language::Italian:
            return panelIT;
        case words::Language::Portuguese:
            return panelPO;
        case words::Language::English:
            break;
    }
    return panelEN;
}

void PoliticaPrivacidad::IrAPoliticaWeb() { runtime().device().OpenUrl(urlPolitica); }

void PoliticaPrivacidad::AceptarPolitica() {
    // Closes all five, so it need not know which one Start opened.
    for (engine::Object* panel : {panelES, panelFR, panelIT, panelPO, panelEN})
        panel->SetActive(false);
    progress::SavedProgress saved(runtime().store());
    saved.Set(progress::kPrivacyPolicy, 1);
    saved.Commit();
    logo->SetActive(true);
}
