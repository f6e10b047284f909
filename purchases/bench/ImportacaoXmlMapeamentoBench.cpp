// The mapping search of the XML import over a supplier's NF-e 4.00 of 500 items, every item found
// in the pairs learned for its category (material, CFOP, ICMS, IPI and PIS/COFINS; the material's
// own data filled by the material change as on the screen), against the
// bare lookup statements of the same items: parse and bind, then per item the five prepared
// lookups with the values kept in a plain vector.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/bench/MensagensContadas.h"
#include "xmlbinding/procNFe_v400.h"
#include "purchases/bench/EmpresaDoBench.h"
#include "purchases/bench/SessaoDaCorrida.h"

namespace {

using compras_bench::Sessao;

// Abre plants the learned pairs, Nfe500 writes the codes they are looked up by, and both
// benchmarks must end with the same answer for the last item. Item i carries supplier code P-i,
// which leads to material 1000 + i, while the tax codes and the CFOP are equal on all items. The
// Layer one lets buscaDeParaCategoria do the search on a new model each time; the Raw one runs its
// own statements on the connection of the same session. A code changed in the document, in the
// planted rows or in the expected values must be changed in all three.
constexpr int kItens = 500;

std::string Nfe500() {
  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
      "<NFe><infNFe versao=\"4.00\" Id=\"NFe50270104252011000110550010000001231123456785\"><ide><mod>55</mod>"
      "<serie>1</serie><nNF>123</nNF><dhEmi>2027-01-15T10:30:00-04:00</dhEmi></ide><emit><CNPJ>04252011000110</CNPJ>"
      "<xNome>Fornecedor</xNome></emit><dest><CNPJ>11222333000181</CNPJ></dest>";
  for (int i = 1; i <= kItens; ++i) {
    const std::string n = std::to_string(i);
    // The codes here are the keys of the pairs in Abre: P-n for the material, 5102 for the CFOP,
    // origin 0 with CST 00 for ICMS, 50 for IPI and 01 for PIS and COFINS.
    x += "<det nItem=\"" + n + "\"><prod><cProd>P-" + n + "</cProd><xProd>MATERIAL DE TESTE " + n +
         "</xProd><CFOP>5102</CFOP><uCom>KG</uCom><qCom>10.0000</qCom><vUnCom>12.5000000000</vUnCom>"
         "<vProd>125.00</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>125.00</vBC>"
         "<pICMS>12.00</pICMS><vICMS>15.00</vICMS></ICMS00></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
         "<vBC>125.00</vBC><pIPI>5.00</pIPI><vIPI>6.25</vIPI></IPITrib></IPI><PIS><PISAliq><CST>01</CST>"
         "<vBC>125.00</vBC><pPIS>1.65</pPIS><vPIS>2.06</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
         "<vBC>125.00</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>9.50</vCOFINS></COFINSAliq></COFINS></imposto></det>";
  }
  // The totals are literals for 500 items of 125.00 and do not follow kItens.
  x += "<total><ICMSTot><vProd>62500.00</vProd><vNF>62500.00</vNF></ICMSTot></total><transp><modFrete>9</modFrete>"
       "</transp></infNFe></NFe></nfeProc>";
  return x;
}

// The bench's rows on a test database of its own.
std::unique_ptr<db::Connection> Abre() {
  auto c = database::NewTestDatabase();
  // Has to come first: it creates the user, logs in and inserts the company and the supplier that
  // the rows below name.
  compras_bench::EmpresaComFornecedor(*c);
  c->Execute("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('KG', 'QUILOGRAMA')");
  // The category that every pair below belongs to, and the one the Layer benchmark picks in
  // edt_CategoriaEntrada.
  c->Execute("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA)"
             " VALUES (1, 'Compra', 1)");
  c->Execute("BEGIN TALVO.PKG_TALVO.SET_EMPRESA(1); END;");
  for (int i = 1; i <= kItens; ++i) {
    // Materials are numbered from 1001 so that they differ from the item numbers: a mapping that
    // merely copied the item number would give 500 and not 1500.
    c->ExecuteWith("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, SITUACAO,"
               " ID_CLASSIFICACAO_FISCAL) VALUES (:m, :d, 'KG', 'D', 1)",
               {{"m", 1000 + i}, {"d", "MATERIAL " + std::to_string(i)}});
    // A factor of 1 from KG to KG, the unit both of the material and of the invoice items. The
    // material number serves as row id too, which keeps the ids unique.
    c->ExecuteWith("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL,"
                   " UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (:m, :m, 'KG', 1)",
                   {{"m", 1000 + i}});
    // The learned pair itself: for supplier 1, code P-500 stands for material 1500.
    c->ExecuteWith("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR,"
               " CODIGO_MATERIAL, CODIGO_MATERIAL_FORNECEDOR) VALUES (:m, 1, :m, :c)",
               {{"m", 1000 + i}, {"c", "P-" + std::to_string(i)}});
  }
  c->Execute("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO,"
             " SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA)"
             " VALUES (1, 1, '5102', '1102')");
  // The source code is the origin digit followed by the CST, 0 and 00, hence three digits.
  c->Execute("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA,"
             " CODIGO_ST_DE, CODIGO_ST_PARA) VALUES (1, 1, '000', '000')");
  // The source code is the CST 50 of the document with a 0 in front. The Raw lookup puts the same
  // 0 there.
  c->Execute("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
             " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (1, 1, '050', '00')");
  c->Execute("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
             " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (1, 1, '01', '50')");
  // The row for code 50, the target of the PIS/COFINS pair, with its two rates.
  c->Execute("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, DESCRICAO,"
             " ALIQ_PIS_NAO_CUMULATIVO, ALIQ_COFINS_NAO_CUMULATIVO) VALUES ('50', 'Crédito', 1.65, 7.6)");
  return c;
}

Sessao& Base() { return compras_bench::DaCorrida<Abre>(); }

using compras_bench::Mensagens;

void BM_ImportacaoXmlMapeamento_Layer(benchmark::State& state) {
  Sessao& s = Base();
  const std::string xml = Nfe500();
  ui::Application app;
  auto mensagens = std::make_shared<Mensagens>();
  ui::ScopedMessageService servico(mensagens);
  int linhas = 0;
  std::string material;
  for (auto _ : state) {
    // A new model per iteration, so no row mapped earlier is left in the grid. Building it is part
    // of the measured time.
    compras::ImportacaoXml m(compras::ImportacaoXml::Geracao::V3, s.module.Database1);
    m.CodigoEmpresa = 1;
    m.UfEmpresa = m.UF = "MS";
    m.nEspecie = "NFE";
    m.TipoDocumentoXML = "NFe";
    m.CarregaXML(xml);
    m.ExecutaWS("NFE");
    m.edt_Data = "15/01/2027";
    // The category is set before the search, since the pairs are stored per category.
    m.edt_CategoriaEntrada = 1;
    m.buscaDeParaCategoria();
    // No row is appended here: the count shows what the model's own calls put in the grid.
    linhas = m.RxMemoryData.RecordCount();
    // FieldByName reads the current row, so the grid is moved to the last one, item 500, before
    // its values are taken.
    m.RxMemoryData.Last();
    material = m.RxMemoryData.FieldByName("ProdutoPara").AsString() + " " +
               m.RxMemoryData.FieldByName("CofinsPara").AsString();
  }
  if (linhas != kItens) state.SkipWithError("items missing");
  // Item 500 must have material 1000 + 500 and PIS/COFINS code 50. A search that found nothing
  // would otherwise pass as a fast one.
  if (material != "1500 50") state.SkipWithError(("not mapped: " + material).c_str());
  if (mensagens->quantas > 0) state.SkipWithError(("a message was shown: " + mensagens->ultima).c_str());
}
BENCHMARK(BM_ImportacaoXmlMapeamento_Layer)->Unit(benchmark::kMillisecond);

void BM_ImportacaoXmlMapeamento_Raw(benchmark::State& state) {
  Sessao& s = Base();
  const std::string xml = Nfe500();
  struct Linha {
    std::string de, para, cfop, icms, ipi, cofins;
    double qtde, valor;
  };
  size_t linhas = 0;
  db::Connection& c = *s.c;
  for (auto _ : state) {
    // The five statements are prepared anew in each iteration, inside the timing, and then serve
    // all 500 items.
    auto material = c.Prepare(
        "SELECT MF.CODIGO_MATERIAL, M.ID_CLASSIFICACAO_FISCAL FROM TALVO_MAT.MATERIAL_FORNECEDOR MF"
        " JOIN TALVO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL"
        " WHERE MF.CODIGO_MATERIAL_FORNECEDOR = :codigo AND MF.CODIGO_FORNECEDOR IN"
        " (SELECT F.CODIGO_FORNECEDOR FROM TALVO_MAT.FORNECEDOR F WHERE F.CGC = :cnpj)");
    auto cfop = c.Prepare("SELECT CODIGO_NATUREZA_OPERACAO_PARA FROM TALVO_MAT.DEPARA_NATUREZA_OPERACAO"
                          " WHERE CODIGO_NATUREZA_OPERACAO_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    auto icms = c.Prepare("SELECT CODIGO_ST_PARA FROM TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA"
                          " WHERE CODIGO_ST_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    auto ipi = c.Prepare("SELECT CODIGO_SITUACAO_IPI_PARA FROM TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI"
                         " WHERE CODIGO_SITUACAO_IPI_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    auto pis = c.Prepare("SELECT CODIGO_ST_PIS_COFINS_PARA FROM TALVO_MAT.DEPARA_ST_PIS_COFINS"
                         " WHERE CODIGO_ST_PIS_COFINS_DE = :de AND SEQUENCIAL_CATEGORIA_ENTRADA = 1");
    // Runs one lookup and gives the first column of its first row, or an empty string when no row
    // is found. Reset and ClearBindings come before the new values because the same statement has
    // just served the previous item.
    const auto um = [](db::Statement& st, const db::Params& p) {
      st.Reset();
      st.ClearBindings();
      st.BindAll(p);
      return st.Step() ? st.Column(0).AsString() : std::string();
    };
    auto proc = procNFe_v400::GetnfeProc(xmlbinding::LoadXMLData(xml));
    // Read once, as the issuer is the same for the whole document. It must equal the CGC of
    // supplier 1 for any material to be found.
    const std::string cnpj = proc->Get_NFe()->Get_InfNFe()->Get_Emit()->Get_CNPJ();
    auto det = proc->Get_NFe()->Get_InfNFe()->Get_Det();
    std::vector<Linha> itens;
    for (int i = 0; i < det->Get_Count(); ++i) {
      auto d = det->Get_Item(i);
      auto p = d->Get_Prod();
      auto imp = d->Get_Imposto();
      const auto& icms00 = imp->Get_ICMS()->Get_ICMS00();
      // The code and two zeros are set at once; the empty strings are filled by the lookups below.
      Linha l{p->Get_CProd(), "", "", "", "", "", 0, 0};
      l.para = um(material, {{"codigo", l.de}, {"cnpj", cnpj}});
      l.cfop = um(cfop, {{"de", p->Get_CFOP()}});
      // Origin 0 and CST 00 join into 000, the source code of the ICMS pair.
      l.icms = um(icms, {{"de", icms00->Get_Orig() + icms00->Get_CST()}});
      l.ipi = um(ipi, {{"de", "0" + imp->Get_IPI()->Get_IPITrib()->Get_CST()}});
      // Only the COFINS code is looked up, and its answer stands for PIS as well; the document
      // gives 01 for both.
      l.cofins = um(pis, {{"de", imp->Get_COFINS()->Get_COFINSAliq()->Get_CST()}});
      // The result is not tested: quantity and value are only carried along and take no part in
      // the checks.
      db::TryStrToFloat(p->Get_QCom(), l.qtde);
      db::TryStrToFloat(p->Get_VProd(), l.valor);
      itens.push_back(std::move(l));
    }
    linhas = itens.size();
    // Checked inside the loop, so a failed mapping stops at the first iteration. linhas is already
    // set by then, so the count test after the loop does not add a second error.
    if (itens.back().para != "1500" || itens.back().cofins != "50") {
      state.SkipWithError("not mapped");
      break;
    }
    benchmark::DoNotOptimize(itens);
  }
  if (linhas != kItens) state.SkipWithError("items missing");
}
BENCHMARK(BM_ImportacaoXmlMapeamento_Raw)->Unit(benchmark::kMillisecond);

}  // namespace
