#pragma once
// What the XML import's save benches share: the fiscal rows and materials an item save reads, the
// documents' keys, the grid filled with its handlers out of the way, the timed save and the bare
// header insert they are weighed against.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace compras_bench {

// Model 55, the unit, warehouse 501, ICMS 000, the IPI situation given, PIS/COFINS 50, CFOP 1101
// with its credit type, and materials 1 to itens stocked in 501.
inline void CadastroDaGravacao(db::Connection& c, const char* situacaoIpi, int tributacaoIpi, int itens) {
  c.Execute("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES"
            " (155, '55', 'NF-e')");
  c.Execute("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'Quilograma')");
  c.Execute("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA)"
            " VALUES (501, 'Almoxarifado Central', 'M', 1, 1)");
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO,"
            " SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0)");
  c.ExecuteWith("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, CODIGO_TIPO_TRIBUTACAO)"
                " VALUES (:s, :t)",
                {{"s", std::string(situacaoIpi)}, {"t", tributacaoIpi}});
  c.Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS,"
            " CODIGO_TIPO_TRIBUTACAO) VALUES ('50', 1)");
  c.Execute("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES"
            " ('1101', 'Compra para industrialização')");
  c.Execute("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO)"
            " VALUES ('1101', '101')");
  for (int i = 1; i <= itens; ++i) {
    c.ExecuteWith("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
                  " (:m, :d, 'KG')",
                  {{"m", i}, {"d", "MATERIAL " + std::to_string(i)}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (501, :m, 1)",
                  {{"m", i}});
  }
}

// A 44-digit key of document number n: the 25 digits up to the series, the number, the emission
// type, a code from the number and the check digit given.
inline std::string ChaveDoBench(const std::string& inicio, int n, char digito) {
  std::string numero = std::to_string(n);
  return inicio + std::string(9 - numero.size(), '0') + numero + "1" +
         std::string(8 - std::min<size_t>(8, numero.size()), '0') + numero.substr(0, 8) + digito;
}

// The grid's change and check handlers taken off while the bench writes its rows, given back after.
class GradeSemEventos {
public:
  explicit GradeSemEventos(db::MemTable& t) : t_(t) {
    for (int i = 0; i < t_.FieldCount(); ++i) {
      eventos_.push_back({t_.Fields(i).OnChange, t_.Fields(i).OnValidate});
      t_.Fields(i).OnChange = nullptr;
      t_.Fields(i).OnValidate = nullptr;
    }
  }
  ~GradeSemEventos() {
    for (int i = 0; i < t_.FieldCount(); ++i) {
      t_.Fields(i).OnChange = eventos_[static_cast<size_t>(i)].first;
      t_.Fields(i).OnValidate = eventos_[static_cast<size_t>(i)].second;
    }
  }
  GradeSemEventos(const GradeSemEventos&) = delete;
  GradeSemEventos& operator=(const GradeSemEventos&) = delete;

private:
  db::MemTable& t_;
  std::vector<std::pair<std::function<void(db::Field&)>, std::function<void(db::Field&)>>> eventos_;
};

// The fields every mapped line i of both benches has: material i of its own, CFOP 1101, ICMS 000,
// the IPI code given, PIS/COFINS 50, 10 KG in warehouse 501 for 125.00 with 12% ICMS.
inline void PoeLinhaMapeada(db::MemTable& t, int i, const char* ipiPara) {
  t.FieldByName("ProdutoDe").SetAsString("P" + std::to_string(i));
  t.FieldByName("ProdutoDescricao").SetAsString("MATERIAL DE TESTE " + std::to_string(i));
  t.FieldByName("ProdutoPara").SetAsString(std::to_string(i));
  t.FieldByName("DescricaoProdutoPara").SetAsString("MATERIAL " + std::to_string(i));
  t.FieldByName("CfopDe").SetAsString("5102");
  t.FieldByName("CfopPara").SetAsString("1101");
  t.FieldByName("IcmsDe").SetAsString("00");
  t.FieldByName("IcmsPara").SetAsString("000");
  t.FieldByName("IpiPara").SetAsString(ipiPara);
  t.FieldByName("CofinsPara").SetAsString("50");
  t.FieldByName("UnidadeMaterial").SetAsString("KG");
  t.FieldByName("CodigoAlmoxarifado").SetAsFloat(501);
  t.FieldByName("ProdutoQtde").SetAsFloat(10);
  t.FieldByName("QuantidadeConvertida").SetAsFloat(10);
  t.FieldByName("FatorConversao").SetAsFloat(1);
  t.FieldByName("ProdutoValor").SetAsFloat(125);
  t.FieldByName("BaseCalculoIcms").SetAsFloat(125);
  t.FieldByName("AliquotaIcms").SetAsFloat(12);
  t.FieldByName("ValorIcms").SetAsFloat(15);
  t.FieldByName("AliquotaPis").SetAsFloat(1.65);
  t.FieldByName("AliquotaCofins").SetAsFloat(7.6);
}

// Times GravaNota on a fresh model per iteration (its set-up untimed) with the round trips of each
// save, each checked to have written its itens rows; returns how many were saved.
inline int MedeGravacao(benchmark::State& state, Sessao& s,
                        const std::function<std::unique_ptr<compras::ImportacaoXml>()>& modelo, int itens) {
  int salvas = 0;
  db::bench::RoundTripCounters idas(*s.c);
  for (auto _ : state) {
    state.PauseTiming();
    auto m = modelo();
    idas.Restart();
    state.ResumeTiming();
    try {
      m->GravaNota();
      ++salvas;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
    state.PauseTiming();
    idas.Report(state);
    if (s.c->QueryValue("SELECT COUNT(*) FROM TALVO_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :n",
                        {{"n", m->SequencialNotaEntrada}})
            .AsInteger() != itens)
      state.SkipWithError("items missing");
    m.reset();
    state.ResumeTiming();
  }
  return salvas;
}

// The bare header row of invoice nota, key chave, supplier 1, 62 500.00 of goods.
inline void InsereCabecalhoDoBench(db::Connection& c, int nota, const std::string& chave) {
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA,"
                " SERIE, ESPECIE, SITUACAO, CHAVE_ACESSO_NFE, CODIGO_FORNECEDOR, DATA_ENTRADA, DATA_EMISSAO,"
                " VALOR_TOTAL, TOTAL_PRODUTOS) VALUES (:s, 1, :n, '1', 'NFe', 'A', :c, 1, SYSDATE, SYSDATE,"
                " 62500, 62500)",
                {{"s", nota}, {"n", nota}, {"c", chave}});
}

}  // namespace compras_bench
