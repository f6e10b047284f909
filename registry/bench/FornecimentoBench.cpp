// The supplier screen's bulk add of the materials of a family and group: 5 000
// materials added to a demo supplier one transaction each, as the "Fornecimento"
// tab adds them (each with its sequence number and commit), against one bare
// INSERT ... SELECT of the same rows; on either back-end (TALVO_TEST_BACKEND=postgresql
// runs it on the server of TALVO_PG).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "registry/bench/DemoBench.h"
#include "registry/roles/U_Entidade2_Fornecedor.h"

namespace {

constexpr int kMateriais = 5000;

struct Demo : registry_bench::DemoBench {
  TF_Entidade2_Fornecedor* fornecedor = nullptr;

  // The rows are committed before AbreAplicacao, so the screen opens on data that is already
  // there. The order also matters at the end, because AbrePapel needs the application that
  // AbreAplicacao creates.
  Demo() : DemoBench("fornecimento") {
    // A family of 5 000 materials, linked to Embalaplast (entity 11).
    c->Execute("INSERT INTO TALVO_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (90, 'PECAS DE REPOSICAO')");
    c->Execute("INSERT INTO TALVO_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME, ATIVO) VALUES (90, 1, 'ROLAMENTOS', 1)");
    // One transaction covers the whole seeding, which keeps 5 000 separate commits out of the
    // preparation. The material codes run from 900001 to 905000.
    c->StartTransaction();
    for (int i = 1; i <= kMateriais; ++i)
      c->ExecuteWith("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, NOME, CODIGO_FAMILIA, CODIGO_GRUPO,"
                     " CODIGO_UNIDADE_MEDIDA) VALUES (:c, :n, 90, 1, 'UN')",
                     {{"c", 900000 + i}, {"n", "ROLAMENTO " + std::to_string(i)}});
    // The supplier code is looked up from the entity, so the link row carries whatever code the
    // demo data gave it.
    c->Execute("INSERT INTO TALVO_MAT.GRUPO_FORNECEDOR (CODIGO_FORNECEDOR, CODIGO_FAMILIA, CODIGO_GRUPO)"
               " SELECT CODIGO_FORNECEDOR, 90, 1 FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 11");
    c->Commit();
    AbreAplicacao();
    fornecedor = AbrePapel<TF_Entidade2_Fornecedor>(11);
    // Leaves the family 90 row current. The layer benchmark reads the supplier code from this
    // current row.
    fornecedor->qryGrupoFornecedor.Locate("CODIGO_FAMILIA", db::Value(90));
  }
  // Removes just the links to the seeded materials, whose codes all lie above 900000, so each
  // iteration starts with none of them linked.
  void Limpa() {
    c->Execute("DELETE FROM TALVO_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL > 900000");
  }
};

// Filled by prepara and emptied by encerra in main, because the forms inside need a running
// QApplication and cannot be built during static initialisation.
std::unique_ptr<Demo> demo;

// Lists the materials of the group that the supplier does not have yet. Right after Limpa that is
// all 5 000 of them.
const char* const kFaltam =
    "SELECT M.NOME, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA FROM TALVO_MAT.MATERIAL M"
    " WHERE M.CODIGO_FAMILIA = 90 AND M.CODIGO_GRUPO = 1 AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL_FORNECEDOR MF"
    " WHERE MF.CODIGO_FORNECEDOR = :f AND MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL) ORDER BY M.CODIGO_MATERIAL";

// Cleaning up and opening the list of missing materials happen with the clock stopped, so the time
// covers the screen's own adding and the count check after it.
void BM_IncluiMateriais_Layer(benchmark::State& state) {
  Demo& d = *demo;
  db::bench::RoundTripCounters idas(*d.c);
  for (auto _ : state) {
    state.PauseTiming();
    d.Limpa();
    db::Query faltam;
    faltam.SetDatabase(&d.modulo.Database1);
    faltam.SQL().SetText(kFaltam);
    faltam.ParamByName("f").SetValue(d.fornecedor->qryGrupoFornecedor.FieldByName("CODIGO_FORNECEDOR").Value());
    faltam.Open();
    state.ResumeTiming();
    d.fornecedor->IncluiMateriaisDaLinha(faltam);
    if (d.fornecedor->qryFornecimento.RecordCount() != kMateriais) state.SkipWithError("not every material was added");
  }
  idas.Report(state);
}
// Three fixed iterations keep the library from repeating such a long run until its minimum time is
// reached.
BENCHMARK(BM_IncluiMateriais_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IncluiMateriais_Raw(benchmark::State& state) {
  Demo& d = *demo;
  for (auto _ : state) {
    state.PauseTiming();
    d.Limpa();
    state.ResumeTiming();
    d.c->StartTransaction();
    // The two tables have no join condition; the filter on entity 11 narrows the supplier side, so
    // one supplier row gives 5 000 inserted rows.
    d.c->Execute(
        "INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) SELECT TALVO_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL,"
        " F.CODIGO_FORNECEDOR, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA, M.CODIGO_MATERIAL"
        " FROM TALVO_MAT.MATERIAL M, TALVO_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = 11 AND M.CODIGO_FAMILIA = 90"
        " AND M.CODIGO_GRUPO = 1");
    d.c->Commit();
  }
}
BENCHMARK(BM_IncluiMateriais_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return registry_bench::RodaBenchmarks(
      argc, argv, [] { demo = std::make_unique<Demo>(); }, [] { demo.reset(); });
}
