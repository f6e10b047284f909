/*
 * Describes the form in two fixed tables, item area and closing block, and lets Guia print the
 * items and finish the page, with a callback that prints the block for the consignee.
 */
#include "printing/U_ImpressaoGuiaTransitoAvulsoLRWAlimentos.h"

#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {

// The edible and the inedible form print alike.
constexpr Itens kItens{{12, 12, 125}, 13, 75, 95, 119, 34};

BlocoProprio Bloco() {
  BlocoProprio b;
  b.notas = {24, 33}, b.serie = {24, 64}, b.peso = {24, 75}, b.quantidade = {24, 95}, b.graus = {24, 119};
  b.ponto = {25, 36}, b.remetente = {25, 100};
  b.marca = {26, 34}, b.consignatario = {26, 104};
  b.origem = {27, 44}, b.embarcador = {27, 102};
  b.transporte = {28, 36}, b.destino = {28, 97};
  b.hora = {29, 45}, b.lacre = {29, 101};
  b.vias = {30, 87};
  b.cidade = {33, 38}, b.dia = {33, 84}, b.mes = {33, 95}, b.ano = {33, 132};
  return b;
}

}  // namespace

void ImprimeGuiaTransitoAvulsoLRWAlimentos(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  const BlocoProprio bloco = Bloco();
  Guia g(f, kItens, [&](const Guia& guia) { ImprimeBlocoProprio(f, bloco, guia.Consignatario()); });
  g.ImprimeItens();
  g.TerminaPreenchida(125, 13);
}
