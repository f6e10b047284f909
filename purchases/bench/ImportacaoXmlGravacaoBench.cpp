// A supplier's NF-e 4.00 of 500 mapped items saved by the XML import ("&Importar": the checks, the
// header, the learned pairs, the grouping, the item rows with their taxes and credits, the stored XML,
// in one transaction), against the same header and item inserts, and the XML's update, on the bare
// connection in one transaction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/bench/ImportacaoXmlDoBench.h"
#include "purchases/bench/MensagensContadas.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Both benchmarks commit invoices of kItens items through the one session that Base returns, and
// the rows stay, so each iteration needs a number and key of its own. In the Layer one,
// MedeGravacao has Modelo fill a ready-mapped import while the clock is paused, times GravaNota
// alone and then counts the item rows written. The Raw one builds its INSERT text from kColunas
// once, then times the whole transaction: header, prepared item inserts, XML update and commit.
// The two number their invoices from distant starting points so that they do not meet in the
// tables.
constexpr int kItens = 500;

// The ITEM_ENTRADA columns the 4.00 save gives, in its order.
constexpr const char* kColunas[] = {
    "CODIGO_ALMOXARIFADO", "CODIGO_MATERIAL", "SEQUENCIAL_NOTA_ENTRADA", "QUANTIDADE", "QUANTIDADE_UND",
    "QUANTIDADE_CONVERSAO", "VALOR_UNITARIO", "VALOR_MERCADORIA", "VALOR_TOTAL", "VALOR_UNITARIO_ITEM", "IPI",
    "VALOR_IPI", "CREDITA_IPI", "ALIQUOTA_IPI_NFE", "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "ICMS", "ALIQUOTA_ICMS_NFE",
    "VALOR_ICMS_NFE", "CREDITA_ICMS", "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS", "CREDITA_PIS", "CREDITA_COFINS",
    "ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_PIS_NFE",
    "VALOR_COFINS_NFE", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "PERCENTUAL_DESCONTO", "PERCENTUAL_ACRESCIMO",
    "VALOR_DESCONTO", "VALOR_ACRESCIMO", "PERCENTUAL_DESCONTO_ITEM", "DESCONTO_NOTA", "ACRESCIMO_NOTA",
    "VALOR_DESCONTO_ITEM", "CODIGO_UNIDADE_MEDIDA", "UNIDADE_ENTRADA", "REDUCAO_ICMS", "ALIQUOTA_REDUCAO_ICMS_ST",
    "SEQUENCIAL_ITEM_ENTRADA", "APLICACAO_DIRETA", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA",
    "BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "VALOR_ICMS_ST", "SITUACAO_TRIBUTARIA_IPI", "SITUACAO_TRIBUTARIA_PIS",
    "SITUACAO_TRIBUTARIA_COFINS", "VALOR_FRETE", "DESPESAS_ACESSORIAS", "CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO",
    "CREDITO_PRESUMIDO_PIS_COFINS", "BASE_CALCULO_ISS", "ALIQUOTA_ISS", "VALOR_ISS", "TRIBUTACAO_ALTERADA_MANUAL",
    "NUMERO_PARCELA_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM", "DESPESAS_ADUANEIRAS", "BASE_CALCULO_IMPORTACAO",
    "VALOR_IMPOSTO_IMPORTACAO", "IOF", "DESTACA_IPI_BASE_CALCULO_ICMS", "LIBERADO_VALOR_ICMS_NFE",
    "LIBERADO_VALOR_IPI_NFE", "LIBERADO_VALOR_PIS_NFE", "LIBERADO_VALOR_COFINS_NFE", "LIBERADO_VALOR_ISS",
    "ID_PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_PISCOFINS", "SEQUENCIAL_NOTA_SAIDA",
    "QUANTIDADE_CAIXA", "BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO",
    "FORMATO_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"};

// Both sides store this same text, as XmlRecebido here and as ARQUIVO_XML in the Raw update, so
// the size of the XML does not tip the comparison.
const std::string kXml = "<nfeProc versao=\"4.00\"><NFe/></nfeProc>";

// The bench's rows on a test database of its own.
std::unique_ptr<db::Connection> Abre() {
  auto c = database::NewTestDatabase();
  c->CreateUser("compras", "pw");
  c->Login("compras", "pw");
  c->Execute("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES"
             " (1, 'Frigorifico', '11222333000181', 'MS')");
  // The entity goes in before the supplier, whose ID_ENTIDADE names it.
  c->Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
             " (1, 'Fornecedor', '04252011000110', 1)");
  c->Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF, SITUACAO)"
             " VALUES (1, 1, '04252011000110', 'Fornecedor', 'MS', 'A')");
  // Creates materials 1 to kItens, each stocked in warehouse 501, so line i of either benchmark
  // can point at material i.
  compras_bench::CadastroDaGravacao(*c, "003", 2, kItens);
  return c;
}

Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

using compras_bench::Mensagens;

// A 44-digit key of document number n.
std::string Chave(int n) { return compras_bench::ChaveDoBench("5027010425201100011055001", n, '1'); }

// The import after its load, category and mapping: 500 lines of their own material, as the clerk
// leaves them (the grid's handlers out of the way while they are written).
std::unique_ptr<compras::ImportacaoXml> Modelo(Sessao& s, int numero) {
  auto m = std::make_unique<compras::ImportacaoXml>(compras::ImportacaoXml::Geracao::V3, s.module.Database1);
  const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
  m->CodigoEmpresa = 1;
  m->UfDestinatario = m->UF = "MS";
  m->TipoDocumentoXML = "NFe";
  m->nEspecie = "NFE";
  m->Especie = "55";
  // The number feeds the key as well: 100001 gives the 25 fixed digits, then 000100001, 1,
  // 00100001 and the closing 1, which makes 44 digits.
  m->nNF = m->NumeroNota = std::to_string(numero);
  m->Serie = "1";
  m->nChaveAcesso = Chave(numero);
  m->ChaveAcessoNFe = "NFe" + m->nChaveAcesso;
  m->IdEntidade = 1;
  m->codFornec = m->codFornecNf = m->codigo_fornecedor = 1;
  m->edt_CategoriaEntrada = 1;
  // The total is kept as text and, below, as a number. Both come from 125 times kItens, 62500.00,
  // and must go on matching the 125 that each line carries.
  m->ValorTotal = m->TotalProdutos = db::FormatFloat("0.00", 125.0 * kItens);
  m->nValotTotalNF = 125.0 * kItens;
  m->XmlRecebido = kXml;
  m->edt_Data = m->edt_DataEmi = hoje;
  db::MemTable& t = m->RxMemoryData;
  {
    // The inner braces set how long the handlers stay off: they are back on when the block ends,
    // before the model is returned and saved. Without the guard each Set call below could run the
    // grid's change and check handlers on a half-filled row.
    compras_bench::GradeSemEventos semEventos(t);
    for (int i = 1; i <= kItens; ++i) {
      t.Append();
      t.FieldByName("id_item").SetAsInteger(i);
      // Line i gets material i, so no two lines share a material and the save is expected to write
      // one item row for each line. MedeGravacao counts on exactly kItens rows.
      compras_bench::PoeLinhaMapeada(t, i, "03");
      t.FieldByName("UnidadeEstoque").SetAsString("KG");
      t.FieldByName("ProdutoValorLiquido").SetAsFloat(125);
      t.Post();
    }
  }
  m->Confere = true;
  return m;
}

void BM_ImportacaoXmlGravacao_Layer(benchmark::State& state) {
  Sessao& s = Base();
  ui::Application app;
  auto mensagens = std::make_shared<Mensagens>();
  ui::ScopedMessageService servico(mensagens);
  // Static, because the library may call this function more than once and the numbers must go on
  // from where they stopped. The increment comes first, so the first invoice is 100001.
  static int numero = 100000;
  // The lambda runs once per iteration inside the paused part of MedeGravacao, so filling 500
  // lines is not in the measured time.
  const int salvas = compras_bench::MedeGravacao(state, s, [&] { return Modelo(s, ++numero); }, kItens);
  // Every save ends with its outcome box; any other message would be a fault of the run.
  const bool soDesfecho = mensagens->quantas == salvas &&
                         (salvas == 0 || mensagens->ultima.find("Dados Importados com sucesso.") != std::string::npos);
  // With three saves there must be three messages, the last one the success text. If the first
  // save throws without a message, both counts are 0 and the test passes, so the exception text
  // already reported is not replaced by this one.
  if (!soDesfecho)
    state.SkipWithError(("a message was shown: " + mensagens->ultima).c_str());
}
BENCHMARK(BM_ImportacaoXmlGravacao_Layer)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportacaoXmlGravacao_Raw(benchmark::State& state) {
  Sessao& s = Base();
  std::string colunas, valores;
  // One loop builds both lists, so columns and parameters keep the same order:
  // "CODIGO_ALMOXARIFADO, CODIGO_MATERIAL" beside ":CODIGO_ALMOXARIFADO, :CODIGO_MATERIAL".
  for (const char* c : kColunas) {
    colunas += (colunas.empty() ? "" : ", ") + std::string(c);
    valores += (valores.empty() ? ":" : ", :") + std::string(c);
  }
  // Static for the same reason as the counter of the Layer benchmark. Item numbers run on across
  // invoices: the first invoice takes 9000001 to 9000500 and the next starts at 9000501.
  static int nota = 9000000, item = 9000000;
  for (auto _ : state) {
    // Everything up to Commit is one transaction, so the header, its items and the XML are kept
    // together.
    s.c->StartTransaction();
    ++nota;
    // The header is inserted before the items that carry its number.
    compras_bench::InsereCabecalhoDoBench(*s.c, nota, Chave(nota));
    // Prepared once per invoice and used again for every item. The preparation is inside the
    // timing.
    db::Statement st = s.c->Prepare("INSERT INTO TALVO_MAT.ITEM_ENTRADA (" + colunas + ") VALUES (" + valores + ")");
    for (int i = 1; i <= kItens; ++i) {
      db::Params p;
      // Each column starts at 0, and the chain below replaces only the columns it names. A column
      // added to kColunas without a branch is therefore written as 0.
      for (const char* c : kColunas) p.push_back({c, 0});
      // The branches go by parameter name, so the order of kColunas can change freely. The last
      // branch takes whole groups by part of the name, such as the five columns with RETIDO, and
      // gives them an empty Value in place of the 0.
      for (db::Param& param : p) {
        const std::string& n = param.name;
        db::Value& valor = param.value;
        if (n == "SEQUENCIAL_ITEM_ENTRADA") valor = ++item;
        else if (n == "SEQUENCIAL_NOTA_ENTRADA") valor = nota;
        else if (n == "CODIGO_MATERIAL") valor = i;
        else if (n == "CODIGO_ALMOXARIFADO") valor = 501;
        else if (n == "CODIGO_UNIDADE_MEDIDA" || n == "UNIDADE_ENTRADA") valor = "KG";
        else if (n == "CODIGO_NATUREZA_OPERACAO") valor = "1101";
        else if (n == "CODIGO_SITUACAO_TRIBUTARIA") valor = "000";
        else if (n == "SITUACAO_TRIBUTARIA_IPI") valor = "03";
        else if (n == "SITUACAO_TRIBUTARIA_PIS" || n == "SITUACAO_TRIBUTARIA_COFINS") valor = "50";
        else if (n == "QUANTIDADE" || n == "QUANTIDADE_UND" || n == "QUANTIDADE_CONVERSAO") valor = 10;
        else if (n == "VALOR_MERCADORIA" || n == "VALOR_TOTAL" || n == "BASE_CALCULO_ICMS") valor = 125;
        else if (n == "VALOR_UNITARIO" || n == "VALOR_UNITARIO_ITEM") valor = 12.5;
        else if (n == "ICMS" || n == "ALIQUOTA_ICMS_NFE") valor = 12;
        else if (n == "VALOR_ICMS_NFE") valor = 15;
        else if (n == "CODIGO_TIPO_CREDITO") valor = "101";
        else if (n.rfind("ID_PARAMETRO", 0) == 0 || n == "SEQUENCIAL_NOTA_SAIDA" || n == "QUANTIDADE_CAIXA" ||
                 n == "CODIGO_BASE_CREDITO" || n.find("RETIDO") != std::string::npos)
          valor = db::Value();
      }
      st.BindAll(p);
      st.Step();
      // Readies the statement for the next item, whose BindAll then gives every parameter a new
      // value.
      st.Reset();
    }
    s.c->ExecuteWith("UPDATE TALVO_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :x WHERE SEQUENCIAL_NOTA_ENTRADA = :s",
                     {{"x", kXml}, {"s", nota}});
    s.c->Commit();
  }
}
// Three iterations, as in the Layer benchmark, so a full run of either adds 3 x 500 = 1500 item
// rows.
BENCHMARK(BM_ImportacaoXmlGravacao_Raw)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
