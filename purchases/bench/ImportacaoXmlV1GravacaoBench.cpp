// A supplier's NF-e 2.00 of 500 mapped items saved by the legacy import screen ("&Grava": the checks,
// the sort, the header, the learned pairs, the merge, the item rows with their credits, the entry
// taxation, the titles, the stored XML, in one transaction), against the same header and item
// inserts and the XML's update on the bare connection in one transaction.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlGravacaoItens.h"
#include "purchases/bench/EmpresaDoBench.h"
#include "purchases/bench/ImportacaoXmlDoBench.h"
#include "purchases/bench/MensagensContadas.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

constexpr int kItens = 500;

std::unique_ptr<db::Connection> Abre() {
  auto c = database::NewTestDatabase();
  compras_bench::EmpresaComFornecedor(*c);
  compras_bench::CadastroDaGravacao(*c, "050", 1, kItens);
  return c;
}

Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

// A 44-digit key of document number n.
std::string Chave(int n) { return compras_bench::ChaveDoBench("5013090425201100011055001", n, '2'); }

// The document as received: an NF-e 2.00 of 500 items (its text only stored, its freight mode read).
std::string Documento() {
  std::string itens;
  for (int i = 1; i <= kItens; ++i)
    itens += "<det nItem=\"" + std::to_string(i) + "\"><prod><cProd>P" + std::to_string(i) +
             "</cProd><qCom>10.0000</qCom><vProd>125.00</vProd></prod></det>";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
         "versao=\"2.00\"><NFe><infNFe versao=\"2.00\" Id=\"NFe" + Chave(1) + "\">" + itens +
         "<transp><modFrete>0</modFrete></transp></infNFe></NFe></nfeProc>";
}

// The legacy import after its load, category and mapping: 500 rows of their own material, written
// in reverse so that the save's sort has work to do, the grid's handlers out of the way.
std::unique_ptr<compras::ImportacaoXml> Modelo(Sessao& s, int numero, const std::string& xml) {
  auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V1, s.module.Database1);
  const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
  m->CodigoEmpresa = 1;
  m->CarregaXML(xml);
  m->ExecutaWS("NFE");
  m->UF = "MS";
  m->TipoDocumentoXML = "NFe";
  m->nEspecie = "NFE";
  m->Especie = "55";
  m->nNF = m->NumeroNota = std::to_string(numero);
  m->Serie = "1";
  m->nChaveAcesso = Chave(numero);
  m->ChaveAcessoNFe = "NFe" + m->nChaveAcesso;
  m->codFornec = 1;  // the issuer's entity, as the load leaves it
  m->edt_CategoriaEntrada = 1;
  m->ValorTotal = m->TotalProdutos = db::FormatFloat("0.00", 125.0 * kItens);
  m->GValorIPI = "0";
  m->edt_Data = m->edt_DataEmi = hoje;
  m->q_CategoriaEntrada.SQL().SetText("SELECT 1 SEQUENCIAL_CATEGORIA_ENTRADA, 0 DEVOLUCAO, 0 NOTA_COMPLEMENTO FROM DUAL");
  m->q_CategoriaEntrada.Open();
  db::MemTable& t = m->RxMemoryData;
  {
    compras_bench::GradeSemEventos semEventos(t);
    for (int i = kItens; i >= 1; --i) {
      t.Append();
      compras_bench::PoeLinhaMapeada(t, i, "050");
      t.FieldByName("UnidadeMedida").SetAsString("KG");
      t.Post();
    }
  }
  m->Confere = true;
  return m;
}

void BM_ImportacaoXmlV1Gravacao_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  auto mensagens = std::make_shared<compras_bench::Mensagens>();
  ui::ScopedMessageService servico(mensagens);
  const std::string xml = Documento();
  static int numero = 100000;
  const int salvas = compras_bench::MedeGravacao(state, s, [&] { return Modelo(s, ++numero, xml); }, kItens);
  // Every save ends with its outcome box; any other message would be a fault of the run.
  if (mensagens->quantas != salvas || (salvas > 0 && mensagens->ultima != "Dados Importados com sucesso."))
    state.SkipWithError(("a message was shown: " + mensagens->ultima).c_str());
}
BENCHMARK(BM_ImportacaoXmlV1Gravacao_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows written directly: the header, 500 item rows through one prepared statement of the
// legacy column set, the XML's update.
void BM_ImportacaoXmlV1Gravacao_Raw(benchmark::State& state) {
  Sessao& s = Base();
  const std::string xml = Documento();
  const std::string insere = compras::InsereItemEntradaSql(false);
  // Its columns, as the statement lists them.
  std::vector<std::string> colunas;
  const std::string lista = insere.substr(insere.find('(') + 1, insere.find(')') - insere.find('(') - 1);
  for (size_t i = 0; i < lista.size();) {
    const size_t fim = std::min(lista.find(", ", i), lista.size());
    colunas.push_back(lista.substr(i, fim - i));
    i = fim + 2;
  }
  static int nota = 8000000, item = 8000000;
  for (auto _ : state) {
    s.c->StartTransaction();
    ++nota;
    compras_bench::InsereCabecalhoDoBench(*s.c, nota, Chave(nota));
    db::Statement st = s.c->Prepare(insere);
    for (int i = 1; i <= kItens; ++i) {
      db::Params p;
      for (const std::string& c : colunas) p.push_back({c, 0});
      for (db::Param& param : p) {
        const std::string& n = param.name;
        db::Value& v = param.value;
        if (n == "SEQUENCIAL_ITEM_ENTRADA") v = ++item;
        else if (n == "SEQUENCIAL_NOTA_ENTRADA") v = nota;
        else if (n == "CODIGO_MATERIAL") v = i;
        else if (n == "CODIGO_ALMOXARIFADO") v = 501;
        else if (n == "CODIGO_UNIDADE_MEDIDA" || n == "UNIDADE_ENTRADA") v = "KG";
        else if (n == "CODIGO_NATUREZA_OPERACAO") v = "1101";
        else if (n == "CODIGO_SITUACAO_TRIBUTARIA" || n == "SITUACAO_TRIBUTARIA_ICMS") v = "000";
        else if (n == "SITUACAO_TRIBUTARIA_IPI") v = "050";
        else if (n == "SITUACAO_TRIBUTARIA_PIS" || n == "SITUACAO_TRIBUTARIA_COFINS") v = "50";
        else if (n == "QUANTIDADE") v = 10;
        else if (n == "VALOR_TOTAL") v = 125;
        else if (n == "CODIGO_TIPO_CREDITO") v = "101";
        else if (n.rfind("ID_PARAMETRO", 0) == 0 || n == "CODIGO_BASE_CREDITO") v = db::Value();
      }
      st.BindAll(p);
      st.Step();
      st.Reset();
    }
    s.c->ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :x WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                     {{"x", xml}, {"s", nota}});
    s.c->Commit();
  }
}
BENCHMARK(BM_ImportacaoXmlV1Gravacao_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
