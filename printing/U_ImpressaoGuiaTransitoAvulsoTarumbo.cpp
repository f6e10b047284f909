/*
 * Has the dialog check the invoice's products first, then prints items and closing block through
 * Guia from two fixed position tables.
 */
#include "printing/U_ImpressaoGuiaTransitoAvulsoTarumbo.h"

#include "printing/GuiaTransitoAvulso.h"

using namespace guia_avulsa;

namespace {

constexpr Itens kItens{{14, 16, 125}, 5, 76, 97, 110};

BlocoProprio Bloco() {
  BlocoProprio b;
  b.notas = {31, 22}, b.serie = {31, 53}, b.peso = {31, 76}, b.quantidade = {31, 97}, b.graus = {31, 110};
  b.ponto = {34, 34}, b.remetente = {34, 90};
  b.marca = {35, 34}, b.consignatario = {35, 90};
  b.origem = {36, 34}, b.embarcador = {36, 90};
  b.transporte = {38, 34}, b.destino = {38, 90};
  b.hora = {39, 34}, b.lacre = {39, 90};
  b.vias = {40, 61};
  b.cidade = {44, 39}, b.dia = {44, 84}, b.mes = {44, 105}, b.ano = {44, 130};
  b.sifMarca = "SIF_TARUMBO";
  return b;
}

}  // namespace

void ImprimeGuiaTransitoAvulsoTarumbo(void* formulario) {
  Dialogo& f = DialogoDoArgumento(formulario);
  // An invoice without registered products: the message and a silent abort.
  f.VerificaProdutoComestivelNaoComestivel();
  // Declared before g because the callback holds it by reference and g must not outlive it.
  const BlocoProprio bloco = Bloco();
  Guia g(f, kItens, [&](const Guia& guia) { ImprimeBlocoProprio(f, bloco, guia.Consignatario()); });
  g.ImprimeItens();
  g.TerminaPreenchida(132, 5);
}
