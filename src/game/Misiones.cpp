// PLACEHOLDER (to be replaced by the full mission controller).
#include "game/Misiones.h"

void Misiones::Start() {}
void Misiones::RandomizadorDeMisiones(int32_t, int32_t) {}
void Misiones::CheckNuevoDia() {}
void Misiones::MisionCompleta(const std::string&) {}
void Misiones::EstrellaBonus(int32_t) {}
void Misiones::SumarEstrella(int32_t) {}
void Misiones::ActualizarBotonVerAnuncio() {}
void Misiones::anuncioMisionAd() {}
void Misiones::CompletaMisionA() {}
void Misiones::CompletaMisionB() {}
void Misiones::CompletaMisionC() {}
void Misiones::CheckearMisionD() {}
void Misiones::MostrarMensajeLogroCompleto() {}
void Misiones::DesactivarMensajeLogroCompleto() {}
