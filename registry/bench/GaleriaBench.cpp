// The contractor screen's "Fotos" over 200 pictures of the person: the gallery read through the
// screen's query (every picture's bytes, the four of the first page decoded and shown), against one
// bare read of the same BLOBs; on either back-end (TALVO_TEST_BACKEND=postgresql runs it on the server of TALVO_PG).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <memory>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/bench/RoundTripCounters.h"
#include "registry/bench/DemoBench.h"
#include "registry/roles/U_Entidade2_Terceiro.h"

namespace {

constexpr int kFotos = 200;

struct Demo : registry_bench::DemoBench {
  TF_Entidade2_Terceiro* terceiro = nullptr;

  Demo() : DemoBench("galeria") {
    QImage imagem(320, 240, QImage::Format_RGB32);
    imagem.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "BMP");
    const db::Blob foto(bytes.begin(), bytes.end());
    c->StartTransaction();
    for (int i = 1; i <= kFotos; ++i)
      c->ExecuteWith("INSERT INTO TALVO_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, ID_FUNCIONARIO, DESCRICAO, ARQUIVO,"
                     " DATA_CRIACAO) VALUES (:i, 20, :n, :a, SYSDATE)",
                     {{"i", 800000 + i}, {"n", "foto-" + std::to_string(i) + ".bmp"}, {"a", db::Value(foto)}});
    c->Commit();
    AbreAplicacao();
    terceiro = AbrePapel<TF_Entidade2_Terceiro>(20);
  }
};

std::unique_ptr<Demo> demo;

void BM_AbreGaleria_Layer(benchmark::State& state) {
  Demo& d = *demo;
  db::bench::RoundTripCounters idas(*d.c);
  for (auto _ : state) {
    d.terceiro->AbreFotos();
    if (d.terceiro->Q_Arquivo.RecordCount() < kFotos) state.SkipWithError("the pictures are not listed");
  }
  idas.Report(state);
}
BENCHMARK(BM_AbreGaleria_Layer)->Unit(benchmark::kMillisecond);

void BM_AbreGaleria_Raw(benchmark::State& state) {
  Demo& d = *demo;
  for (auto _ : state) {
    auto q = d.c->Prepare("SELECT ID_FUNCIONARIO_ARQUIVO, DESCRICAO, ARQUIVO FROM TALVO_RH.FUNCIONARIO_ARQUIVO"
                          " WHERE ID_FUNCIONARIO = 20");
    size_t total = 0;
    while (q.Step()) total += q.Column(2).AsBlob().size();
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_AbreGaleria_Raw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return registry_bench::RodaBenchmarks(
      argc, argv, [] { demo = std::make_unique<Demo>(); }, [] { demo.reset(); });
}
