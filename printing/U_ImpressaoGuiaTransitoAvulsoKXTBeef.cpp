/*
 * Prints one of two forms, chosen once from the dialog's layout_comestivel, so that the item
 * columns and the closing block come from the same form. Guia prints the items and calls back into
 * ImprimeBlocoProprio with the consignee; the block positions are held by reference in that
 * callback and so have to outlive the Guia.
 */
#include "printing/U_ImpressaoGuiaTransitoAvulsoKXTBeef.h"

#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {

constexpr Itens kInedivel{{15, 9, 125}, 8, 70, 90, 110};
constexpr Itens kComestivel{{16, 12, 125}, 8, 70, 90, 114};

// Each pair is line, then column. Weight, quantity and graus repeat columns 70, 90 and 110 of
// kInedivel, so a column moved there has to move here too.
BlocoProprio BlocoInedivel() {
  BlocoProprio b;
  b.notas = {25, 25}, b.serie = {25, 57}, b.peso = {25, 70}, b.quantidade = {25, 90}, b.graus = {25, 110};
  b.ponto = {27, 32}, b.remetente = {27, 92};
  b.marca = {28, 30}, b.consignatario = {28, 97};
  b.origem = {29, 37}, b.embarcador = {29, 95};
  b.transporte = {31, 30}, b.destino = {31, 90};
  b.hora = {32, 39}, b.lacre = {32, 92};
  b.vias = {34, 78};
  b.cidade = {36, 50}, b.dia = {36, 95}, b.mes = {36, 108}, b.ano = {36, 134};
  return b;
}

BlocoProprio BlocoComestivel() {
  BlocoProprio b;
  b.notas = {29, 32}, b.serie = {29, 63}, b.peso = {29, 70}, b.quantidade = {29, 90}, b.graus = {29, 114};
  b.ponto = {31, 27}, b.remetente = {31, 98};
  b.marca = {33, 26}, b.consignatario = {33, 103};
  b.origem = {35, 35}, b.embarcador = {35, 102};
  b.transporte = {37, 28}, b.destino = {37, 97};
  b.hora = {39, 36}, b.lacre = {39, 100};
  b.vias = {41, 75};
  b.cidade = {49, 50}, b.dia = {49, 92}, b.mes = {49, 103}, b.ano = {49, 134};
  return b;
}

}  // namespace

void ImprimeGuiaTransitoAvulsoKXTBeef(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  const bool comestivel = f.layout_comestivel != 0;
  const BlocoProprio bloco = comestivel ? BlocoComestivel() : BlocoInedivel();
  Guia g(f, comestivel ? kComestivel : kInedivel,
         [&](const Guia& guia) { ImprimeBlocoProprio(f, bloco, guia.Consignatario()); });
  g.ImprimeItens();
  g.TerminaPreenchida(128, 8);
}
