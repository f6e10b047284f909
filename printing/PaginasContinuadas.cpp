/*
 * Hands out the print line for each item and turns the page when the current one is full, keeping
 * page number, used lines and total in step with or without a printer.
 */
#include "printing/PaginasContinuadas.h"

#include <utility>

namespace impressao {

PaginasContinuadas::PaginasContinuadas(print::ImpressoraMatricial* rd, Continuacao c) : rd_(rd), c_(std::move(c)) {
  // A form without room would loop for ever: at least one item line a page.
  if (c_.capacidade < 1) c_.capacidade = 1;
  // Continua spends the first line of a later page on the transport line, so with a capacity of 1
  // the item would land below the area.
  const int minimo = c_.linhaDeTransporte ? 2 : 1;
  if (c_.capacidadeSeguinte < minimo) c_.capacidadeSeguinte = minimo;
}

int PaginasContinuadas::ProximaLinha() {
  const int capacidade = pagina_ == 1 ? c_.capacidade : c_.capacidadeSeguinte;
  if (usadas_ >= capacidade) Continua();
  const int primeira = pagina_ == 1 ? c_.primeiraLinha : c_.primeiraLinhaSeguinte;
  return primeira + usadas_++;
}

void PaginasContinuadas::Continua() {
  if (rd_) {
    if (c_.aTransportar) c_.aTransportar(pagina_, total_);
    if (c_.asteriscos) c_.asteriscos(pagina_);
    rd_->Novapagina();
  }
  // The counters move in a dry run too, which makes its page count match the real one.
  ++pagina_;
  usadas_ = 0;
  if (rd_ && c_.cabecalho) c_.cabecalho(pagina_);
  if (c_.linhaDeTransporte) {
    if (rd_ && c_.deTransporte) c_.deTransporte(pagina_, c_.primeiraLinhaSeguinte, total_);
    usadas_ = 1;
  }
}

int PaginasContinuadas::LinhaSeguinte() const {
  return (pagina_ == 1 ? c_.primeiraLinha : c_.primeiraLinhaSeguinte) + usadas_;
}

}  // namespace impressao
