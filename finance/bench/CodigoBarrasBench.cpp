// 10 000 collection bar codes read into blocks, due date and value, and 10 000
// slips cut into a modality row by their bar-code type's configured pieces,
// each against the bare check-digit routines over the same codes: the ratio is
// what the reading and the cut add to the digit checks.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "finance/CodigoBarrasPagamento.h"
#include "finance/LayoutCodigoBarras.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_Utilitarios.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/slip/CodigoBarras.h"

namespace {

// Each pair of benchmarks shares one list of codes, built on first use and before the timed loop,
// so generating them is not measured. The collection pair needs no database. The slip pair does
// for its layered half: Base configures the pieces of bar-code type 5, and one unsaved row is cut
// again for each slip. The raw halves run only the digit routines, over the same strings.
constexpr int kCodigos = 10000;

// Collection codes of segment 3, value indicator 6 (modulus 10), due 2027-01-15, their general digit
// worked out.
const std::vector<std::string>& Arrecadacao() {
  static const std::vector<std::string> codigos = [] {
    std::vector<std::string> v;
    for (int i = 0; i < kCodigos; ++i) {
      char corpo[64];
      // The widths add up to 43: 3 + 11 + 4 + 8 + 17. For i = 0 the value block is 00000001000,
      // and the last 17 digits are zeros.
      std::snprintf(corpo, sizeof corpo, "836%011d0048%08d%017d", 1000 + i, 20270115, i);
      const std::string sem = corpo;  // 43 digits: positions 1-3 and 5-44
      const int dv = DigitoModulo(sem, 10);
      // The digit goes in as the fourth character, which makes 44 and moves the value block to
      // positions 5 to 15.
      v.push_back(sem.substr(0, 3) + std::to_string(dv) + sem.substr(3));
    }
    // Every code must read: a refused one would stop the run at its message.
    for (const std::string& c : v)
      if (c.size() != 44 || DigitoModulo(c.substr(0, 3) + c.substr(4), 10) != c[3] - '0') std::abort();
    return v;
  }();
  return codigos;
}

const std::vector<std::string>& Boletos() {
  static const std::vector<std::string> codigos = [] {
    std::vector<std::string> v;
    // The due factor runs from 9000 to 9899, so it keeps its four digits. The free field is a
    // ten-digit number with 15 zeros in front, different for each slip.
    for (int i = 0; i < kCodigos; ++i)
      v.push_back(slip::MontaCodigoBarras("237", 9000 + i % 900, 1000 + i, QString::number(1000000000LL + i).rightJustified(25, '0'))
                      .toStdString());
    return v;
  }();
  return codigos;
}

struct Base {
  Base() : c(database::NewTestDatabase()) {
    c->Execute("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)"
               " VALUES (5, 237, 'Cobrança', 1)");
    // Each string supplies the order, field name, 1-based position and size. The pieces cover the
    // code without gaps: the last starts at 20 and takes 25 characters, ending at 44.
    const char* pecas[] = {"1, 'CODIGO_BANCO', 1, 3", "2, 'MOEDA', 4, 1", "3, 'DIGITO_CODIGO_BARRA', 5, 1",
                           "4, 'FATOR_VENCIMENTO', 6, 4", "5, 'VALOR_DOCUMENTO', 10, 10", "6, 'CAMPO_LIVRE', 20, 25"};
    int s = 0;
    for (const char* p : pecas)
      c->Execute("INSERT INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO,"
                 " POSICAO, TAMANHO) VALUES (" + std::to_string(++s) + ", 5, 0, " + p + ")");
    DataModule_Library = &module;
    module.Database1.AttachHandle(c.get());
  }
  std::unique_ptr<db::Connection> c;
  TDataModule_Library module;
};

Base& Banco() {
  static Base* b = new Base;  // kept for the run
  // The pointer is set on every call, not just the first, so the global names this module even if
  // it was changed in between.
  DataModule_Library = &b->module;
  return *b;
}

void BM_DecodificaArrecadacao_Layer(benchmark::State& state) {
  const auto& codigos = Arrecadacao();
  for (auto _ : state) {
    // The sum uses every decoded value, so the compiler cannot drop the decoding as unused work.
    int64_t total = 0;
    for (const std::string& c : codigos) {
      TCodBarFEBRABAN r;
      DecodificaCodBarFEBRABAN(c, 0, r);
      total += r.ValorCentavos;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DecodificaArrecadacao_Layer)->Unit(benchmark::kMillisecond);

void BM_DecodificaArrecadacao_Raw(benchmark::State& state) {
  const auto& codigos = Arrecadacao();
  for (auto _ : state) {
    int total = 0;
    for (const std::string& c : codigos) total += DigitoModulo(c.substr(0, 3) + c.substr(4), 10);
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_DecodificaArrecadacao_Raw)->Unit(benchmark::kMillisecond);

void BM_CorteBoleto_Layer(benchmark::State& state) {
  Banco();
  const auto& codigos = Boletos();
  db::Query m(&DataModule_Library->Database1);
  // The condition matches no row: the query only supplies the columns, and Append then gives the
  // one row to cut into.
  m.SQL().SetText("SELECT * FROM TALVO_FIN.TITULO_PAGAR_MODALIDADE WHERE 1 = 0");
  db::UpdateSQL escrita;  // the row is only cut, never written
  m.SetCachedUpdates(true);
  m.SetUpdateObject(&escrita);
  try {
    m.Open();
    m.Append();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  // The cut receives only the row, the layout and the code, so the type must be in the row
  // beforehand. It is 5, the type Base configured.
  m.FieldByName("ID_TIPO_CODBAR").SetAsInteger(5);
  for (auto _ : state) {
    try {
      for (const std::string& c : codigos) SetarCodBarraBoleto(m, kLayoutCodigoBarra, c);
    } catch (const std::exception& e) {
      // An exception leaving the benchmark would end the whole program; here it marks this
      // benchmark as failed, and the break still reaches Cancel.
      state.SkipWithError(e.what());
      break;
    }
    benchmark::DoNotOptimize(m.FieldByName("CAMPO_LIVRE").AsString());
  }
  m.Cancel();
}
BENCHMARK(BM_CorteBoleto_Layer)->Unit(benchmark::kMillisecond);

void BM_CorteBoleto_Raw(benchmark::State& state) {
  const auto& codigos = Boletos();
  for (auto _ : state) {
    int validos = 0;
    for (const std::string& c : codigos) validos += ValidaCodigoBarrasBoleto(c);
    // Counting the valid codes also proves the list: a single slip with a wrong digit leaves the
    // count below 10000 and the benchmark is reported as failed instead of timed.
    if (validos != kCodigos) {
      state.SkipWithError("a slip failed its digit");
      break;
    }
    benchmark::DoNotOptimize(validos);
  }
}
BENCHMARK(BM_CorteBoleto_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
