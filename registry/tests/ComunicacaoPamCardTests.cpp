// The freight-payment-card client against the provider played over HTTPS on
// loopback: what a call sends (empty values left out, freight items numbered,
// unqualified elements), how a reply reads, the configured endpoint used with
// its certificate verified, and the small texts of the reply.
#include <gtest/gtest.h>

#include "registry/roles/U_ComunicacaoPamCard.h"
#include "registry/roles/WS_PamCard.h"
#include "registry/tests/FakeCartaoFrete.h"

using registro::testing::FakeCartaoFrete;
using registro::testing::Pares;

TEST(ComunicacaoPamCard, TheCallSendsTheContextAndThePairsWithValuesInOrderNumberingFreightItems) {
  FakeCartaoFrete fake;
  TTComunicacaoPamCard c;
  // Nine pairs go in and eight come out, because the empty holder name is dropped. The first value
  // has no type before it and takes item0; PEDAGIO and 12,50 share item1, FRETE and 900,00 share
  // item2. The card number between them does not disturb the numbering.
  c.getPamCard(cInsertCardFreight, {{fContratanteDocNum, "12345678000190"},
                                    {fCartaoPortadorNome, ""},
                                    {fFreteItemValor, "10,00"},
                                    {fCartaoNum, "5041"},
                                    {fFreteItemTipo, "PEDAGIO"},
                                    {fFreteItemValor, "12,50"},
                                    {fFreteItemTipo, "FRETE"},
                                    {fFreteItemValor, "900,00"},
                                    {fCartaoNumero, "5042"}});
  const auto pedidos = fake.Pedidos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].context, "InsertCardFreight");
  EXPECT_EQ(pedidos[0].namespaceArg0, "");
  // fCartaoNum and fCartaoNumero give the same key, and both entries are sent: repeated keys are
  // neither merged nor overwritten.
  const Pares esperados = {{"viagem.contratante.documento.numero", "12345678000190"},
                           {"viagem.frete.item0.valor", "10,00"},
                           {"viagem.cartao.numero", "5041"},
                           {"viagem.frete.item1.tipo", "PEDAGIO"},
                           {"viagem.frete.item1.valor", "12,50"},
                           {"viagem.frete.item2.tipo", "FRETE"},
                           {"viagem.frete.item2.valor", "900,00"},
                           {"viagem.cartao.numero", "5042"}};
  EXPECT_EQ(pedidos[0].pares, esperados);
  const auto brutos = fake.Brutos();
  EXPECT_EQ(brutos[0].path, "/sistemapamcard/services/WSTransacional");
  EXPECT_EQ(brutos[0].soapAction, "");
}

TEST(ComunicacaoPamCard, TheReplyReadsItsEntriesInOrderAndItsFirstValueAsTheResultCode) {
  FakeCartaoFrete fake;
  TTComunicacaoPamCard c;
  // The key "a" has no special meaning, which shows that the result code is taken from the first
  // entry by position and not by key.
  fake.Responde({{"a", "0"}, {"b", "x"}});
  auto r = c.getPamCard(cFinCard, {{fCartaoNum, "1"}});
  EXPECT_EQ(r->codigoResultado(), 0);
  EXPECT_EQ(r->codigoStatus(), 0);
  ASSERT_EQ(r->return_().size(), 2u);
  EXPECT_EQ(r->return_()[1].codigo, "b");
  // Every entry is preceded by a carriage return, the first included, so the text starts with one
  // and an empty reply gives an empty text.
  EXPECT_EQ(r->toString(), "\ra - 0\rb - x");
  EXPECT_EQ(r->Valor(1), "x");
  EXPECT_EQ(r->Valor(6), "");  // fewer entries read as empty texts

  fake.Responde({{"viagem.mensagem.codigo", "12"}, {"viagem.mensagem.descricao", "Cartão inexistente"}});
  r = c.getPamCard(cFinCard, {{fCartaoNum, "1"}});
  EXPECT_EQ(r->codigoResultado(), 12);
  EXPECT_EQ(r->codigoStatus(), 0);

  // A reply without entries also has code 0, so only return_() tells it apart from an answer of
  // "0".
  fake.Responde({});
  r = c.getPamCard(cFinCard, {{fCartaoNum, "1"}});
  EXPECT_EQ(r->codigoResultado(), 0);
  EXPECT_TRUE(r->return_().empty());
  EXPECT_EQ(r->toString(), "");

  // The first value must be a number. The exception comes out of getPamCard itself, so the caller
  // gets no reply object to inspect.
  fake.Responde({{"viagem.mensagem.codigo", "erro"}, {"b", "x"}});
  EXPECT_THROW(c.getPamCard(cFinCard, {{fCartaoNum, "1"}}), std::runtime_error);
}

TEST(ComunicacaoPamCard, TheConfiguredEndpointIsCalledOverVerifiedTlsAndNothingIsCalledWithoutIt) {
  {
    // A certificate no configured authority signed is refused.
    FakeCartaoFrete fake(false);
    TTComunicacaoPamCard c;
    EXPECT_ANY_THROW(c.getPamCard(cFinCard, {{fCartaoNum, "1"}}));
    // The connection is refused before any request is delivered, so the card data does not reach
    // the unverified peer.
    EXPECT_TRUE(fake.Pedidos().empty());
  }
  FakeCartaoFrete::Desconfigura();
  EXPECT_FALSE(WS_PamCard::Configurado());
  try {
    // Only ServicoNaoConfigurado is caught, so another kind of exception would escape and fail the
    // test, as would a call that returns normally.
    TTComunicacaoPamCard().getPamCard(cFinCard, {{fCartaoNum, "1"}});
    FAIL() << "chamou sem endereço";
  } catch (const WS_PamCard::ServicoNaoConfigurado& e) {
    EXPECT_NE(std::string(e.what()).find("não está configurado"), std::string::npos);
  }
}

TEST(ComunicacaoPamCard, ContextsKeysStatusAndTheSeparatorSwap) {
  const std::pair<TContext, const char*> contextos[] = {
      {cFinCard, "FindCard"},       {cFindFavored, "FindFavored"},
      {cFindRNTRC, "FindRNTRC"},    {cFindFleet, "FindFleet"},
      {cInsertCardFreight, "InsertCardFreight"}, {cInsertFreightContract, "InsertFreightContract"},
      {cCancelTrip, "CancelTrip"},  {cCloseFreightContract, "CloseFreightContract"}};
  for (const auto& [c, texto] : contextos) {
    EXPECT_EQ(TTComunicacaoPamCard::contextTitle(c), texto);
    // Of these contexts only cFinCard has a status key; the others give an empty text.
    EXPECT_EQ(TReturnPamCard::status(c), c == cFinCard ? "viagem.cartao.status.descricao" : "") << texto;
  }
  EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fCartaoNum), TTComunicacaoPamCard::fieldsTitle(fCartaoNumero));
  EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fCartaoPortadorDocTipo), "viagem.cartao.portador.documento.tipo");
  EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fCartaoEmpresaRNTRC), "viagem.cartao.empresa.rntrc");
  // Going by number pins the order of TFields: an enumerator inserted before this one moves
  // another title to 271 and fails here.
  EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(static_cast<TFields>(271)), "viagem.antt.cancelamento.motivo");
  // The raw title keeps its %s; the item number is put in when a call is made, as in
  // "viagem.frete.item0.valor".
  EXPECT_EQ(TTComunicacaoPamCard::fieldsTitle(fFreteItemValor), "viagem.frete.item%s.valor");
  // A value past the last title raises and does not give an empty key.
  EXPECT_THROW(TTComunicacaoPamCard::fieldsTitle(static_cast<TFields>(274)), std::out_of_range);
  // Both separators are swapped in one go. Replacing commas first and points afterwards would turn
  // "1.234,56" into "1.234.56" and then "1,234,56", which the last pair rules out.
  const std::pair<const char*, const char*> trocas[] = {{"1,5", "1.5"}, {"1.5", "1,5"}, {"", ""}, {"1.234,56", "1,234.56"}};
  for (const auto& [de, para] : trocas) EXPECT_EQ(TReturnPamCard::TrocaVirgPPto(de), para) << de;
}
