// The legacy screen's save: the checks that refuse before anything is written, the header row, the
// item lines merged by material, the item rows with their credits and bases, and the whole save of
// an NF-e 2.00 and a CT-e 1.04 in one transaction with its outcome told after the commit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace {

using nota_entrada_teste::DocumentoXml;
using nota_entrada_teste::ImportacaoXmlBase;
using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;
using Campos = nota_entrada_teste::CamposItem;

constexpr const char* kChave = "50130904252011000110550010000012011000012013";
constexpr const char* kInformacao = ".:: Informação ::.";
constexpr const char* kSemQuantidade =
    "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a quantidade "
    "esteja preenchida! Por Favor Verifique os itens!";
constexpr const char* kSucesso = "Dados Importados com sucesso.";
constexpr const char* kAplicacaoDireta =
    "No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de entrada deverá ser "
    "informado a distribuição de custos do item.";

// The grid's field handlers out of the way while a test writes rows as the clerk left them.
struct SemEventos {
  explicit SemEventos(db::DataSet& t) : t_(t) {
    for (int i = 0; i < t.FieldCount(); ++i) {
      db::Field& f = t.Fields(i);
      guardados_.push_back({f.OnChange, f.OnValidate});
      f.OnChange = nullptr;
      f.OnValidate = nullptr;
    }
  }
  ~SemEventos() {
    for (int i = 0; i < t_.FieldCount(); ++i) {
      t_.Fields(i).OnChange = guardados_[static_cast<size_t>(i)].first;
      t_.Fields(i).OnValidate = guardados_[static_cast<size_t>(i)].second;
    }
  }
  db::DataSet& t_;
  std::vector<std::pair<std::function<void(db::Field&)>, std::function<void(db::Field&)>>> guardados_;
};

// One field of the first row changed as the clerk left it.
void Poe(ImportacaoXml& m, const char* campo, const std::string& valor) {
  const SemEventos sem(m.RxMemoryData);
  m.RxMemoryData.First();
  m.RxMemoryData.Edit();
  m.RxMemoryData.FieldByName(campo).SetAsString(valor);
  m.RxMemoryData.Post();
}

// The purchase-invoice forms the average-cost update reaches after the commit.
class Formularios : public compras::FormulariosNotaEntrada {
public:
  std::vector<std::string> chamadas;
  bool ListaExiste() override { return false; }
  bool TelaChamadaNotaEntrada() override { return false; }
  void MostraListaEmpresaAtual() override {}
  void PosicionaLista(double) override {}
  int AbreItensNota(double n) override {
    chamadas.push_back("AbreItensNota " + db::FloatToStr(n));
    return 1;
  }
  void RecalculaCustoMedioItens() override { chamadas.push_back("RecalculaCustoMedioItens"); }
  void MarcaNotaImportada(double) override {}
  bool FechaNota() override { return true; }
};

// The save's outcome boxes noted with what the database held when each showed; every other box
// goes to the test's script.
class Desfechos : public ui::MessageService {
public:
  Desfechos(std::shared_ptr<ui::MessageService> resto, db::Connection& sessao) : resto_(std::move(resto)), sessao_(sessao) {}
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    if (r.text != kSucesso && r.text != kAplicacaoDireta) return resto_->Show(r);
    vistos.push_back(r.caption + ": " + r.text);
    const double notas = sessao_.QueryValue("SELECT COUNT(*) FROM TALVO_MAT.NOTA_ENTRADA").AsFloat();
    comprometidas.push_back(!sessao_.InTransaction() && notas == 1);
    return {ui::IDOK, {}};
  }
  std::vector<std::string> vistos;
  std::vector<bool> comprometidas;  // committed when told

private:
  std::shared_ptr<ui::MessageService> resto_;
  db::Connection& sessao_;
};

class ImportacaoXmlV1Gravacao : public ImportacaoXmlBase {
public:
  ImportacaoXmlV1Gravacao() : ImportacaoXmlBase(&formularios) {}

  double Conta(const std::string& tabela, const std::string& onde = "1 = 1") {
    return session->QueryValue("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde).AsFloat();
  }
  db::Value Cabecalho(const std::string& coluna) {
    return session->QueryValue("SELECT " + coluna + " FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA >= 500000");
  }
  // The item rows written, by material, with the columns asked.
  std::vector<Campos> Itens(const std::vector<std::string>& colunas) {
    return nota_entrada_teste::ItensGravados(module_.Database1, colunas, "CODIGO_MATERIAL, SEQUENCIAL_ITEM_ENTRADA");
  }
  static double N(const Campos& c, const std::string& n) { return c.at(n).IsNull() ? -1 : c.at(n).AsFloat(); }
  // The save with its outcome boxes answered and kept.
  std::shared_ptr<Desfechos> GravaComDesfechos(ImportacaoXml& m) {
    auto desfechos = std::make_shared<Desfechos>(messages, *session);
    const ui::ScopedMessageService servico(desfechos);
    m.GravaNota();
    return desfechos;
  }

  // Company 1; supplier 10 (entity 100), inactive supplier 12 (entity 102, also client 42), client 40
  // (entity 103), entity 101 neither; materials 20 and 21 kept in warehouse 30 (31 allows neither);
  // models 55 and 57; the firm's situations: IPI 050 taxed, 053 not; ICMS 000 taxed, 010 taxed
  // with ST, 040 not; PIS/COFINS 50 taxed, 73 at rate zero, 70 not; CFOP 1101 with credit types
  // 102 and 101 and base 01.
  void Dados() override {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'Racoes Pantanal', '04252011000110', 1), (101, 'Sem cadastro', '11111111000191', 1),"
        " (102, 'Inativa', '22222222000191', 0), (103, 'Cliente Devolvente', '33333333000191', 1)");
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, '04252011000110', 'Racoes Pantanal', 'MS'), (12, 102, '22222222000191', 'Inativa', 'MS')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (40, 103, '33333333000191', 'Cliente Devolvente', 'MS'), (42, 102, '22222222000191', 'Inativa', 'MS')");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE'),"
        " ('KG', 'QUILO')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Racoes', 'M', 1, 1), (31, 'Manutencao', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
        " (20, 'Racao inicial', 'KG'), (21, 'Racao final', 'KG')");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1), (30, 21, 1)");
    Sql("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES"
        " (155, '55', 'NF-e'), (157, '57', 'CT-e'), (106, '06', 'Energia elétrica')");
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO)"
        " VALUES (1, '02', '07')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, CODIGO_TIPO_TRIBUTACAO) VALUES"
        " ('050', 1), ('053', 2)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA) VALUES ('000', 1, 0), ('010', 1, 1), ('040', 2, 0)");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO_PIS_COFINS, CODIGO_TIPO_TRIBUTACAO,"
        " TRIBUTADO_ALIQUOTA_ZERO) VALUES ('50', 1, 0), ('73', 1, 1), ('70', 2, 0)");
    Sql("INSERT INTO TALVO_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES ('1101', 'Compra'),"
        " ('1352', 'Frete')");
    Sql("INSERT INTO TALVO_FIS.TIPO_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_CREDITO) VALUES"
        " ('1101', '102'), ('1101', '101')");
    Sql("INSERT INTO TALVO_FIS.BASE_CREDITO_CFOP (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_BASE_CREDITO) VALUES"
        " ('1101', '01')");
  }

  // The category row as the screen keeps it open: its return and complement flags.
  static void Categoria(ImportacaoXml& m, int devolucao, int complemento = 0) {
    m.q_CategoriaEntrada.Close();
    m.q_CategoriaEntrada.SQL().SetText("SELECT 8 SEQUENCIAL_CATEGORIA_ENTRADA, " + std::to_string(devolucao) +
                                       " DEVOLUCAO, " + std::to_string(complemento) + " NOTA_COMPLEMENTO FROM DUAL");
    m.q_CategoriaEntrada.Open();
  }

  // One grid row as the mapping and the clerk left it: material 20 in warehouse 30, unit KG, CFOP
  // 1101, ICMS 000, IPI 050, PIS/COFINS 50, 10 at 100.00; then the given fields.
  static void Linha(ImportacaoXml& m, const Campos& campos) {
    db::MemTable& t = m.RxMemoryData;
    const SemEventos sem(t);
    Campos todos{{"ProdutoDe", db::Value("RAC-01")}, {"ProdutoDescricao", db::Value("RACAO INICIAL")},
                 {"ProdutoPara", db::Value("20")},   {"DescricaoProdutoPara", db::Value("Racao inicial")},
                 {"CfopDe", db::Value("5101")},      {"CfopPara", db::Value("1101")},
                 {"IcmsPara", db::Value("000")},     {"IpiPara", db::Value("050")},
                 {"CofinsPara", db::Value("50")},    {"UnidadeMedida", db::Value("SC")},
                 {"UnidadeMaterial", db::Value("KG")}, {"FatorConversao", db::Value(1.0)},
                 {"CodigoAlmoxarifado", db::Value(30.0)}, {"AplicacaoDireta", db::Value(int64_t{0})},
                 {"ProdutoQtde", db::Value(10.0)},   {"QuantidadeConvertida", db::Value(10.0)},
                 {"ProdutoValor", db::Value(100.0)}};
    for (const auto& [k, v] : campos) todos[k] = v;
    t.Append();
    for (const auto& [k, v] : todos) t.FieldByName(k).SetValue(v);
    t.Post();
  }

  static void Titulo(ImportacaoXml& m, const std::string& numero, double valor, int dias) {
    m.RxMTitulos.Append();
    m.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(10);
    m.RxMTitulos.FieldByName("NumeroDuplicata").SetAsString(numero);
    m.RxMTitulos.FieldByName("Valor").SetAsFloat(valor);
    m.RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(std::floor(db::NowLocal()) + dias);
    m.RxMTitulos.Post();
  }

  // A legacy import after its load, category and mapping: the NF-e 2.00 of the test documents
  // (or the CT-e 1.04), entry and emission today, one row of 100.00 and one title of 100.00.
  std::unique_ptr<ImportacaoXml> Modelo(const std::string& tipo = "NFe", bool comLinha = true) {
    auto m = std::make_unique<ImportacaoXml>(G::V1, module_.Database1);
    const bool nfe = tipo == "NFe";
    m->CodigoEmpresa = 1;
    m->CarregaXML(DocumentoXml(nfe ? "v1/nfe200.xml" : "v1/cte104.xml"));
    m->ExecutaWS(nfe ? "NFE" : "CTE");
    m->TipoDocumentoXML = tipo;
    m->nEspecie = nfe ? "NFE" : "CTE";
    m->Especie = nfe ? "55" : "57";
    m->NumeroNota = nfe ? "1201" : "456";
    m->Serie = "1";
    m->ChaveAcessoNFe = nfe ? std::string("NFe") + kChave : std::string(kChave);
    m->nChaveAcesso = kChave;
    m->codFornec = 100;  // the load leaves the issuer's entity here
    m->UF = "MS";
    m->edt_CategoriaEntrada = 8;
    m->ValorTotal = "100.00";
    m->TotalProdutos = nfe ? "100.00" : "0";
    m->valorServico = nfe ? "" : "100.00";
    m->GValorIPI = "0";
    m->DespesasAcessorias = "";
    m->Descontos = "0.00";
    m->ValorFrete = "";
    m->SubstituicaoICMS = "0";
    m->PesoBruto = "1250.500";
    m->PesoLiquido = "1200.000";
    m->EspVol = "SACOS";
    m->PlacaTransporte = "HTT1A23";
    m->UFTransportadora = "MS";
    const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
    m->edt_Data = hoje;
    m->edt_DataEmi = hoje;
    Categoria(*m, 0);
    m->Q_ParametrosMateriais.SQL().SetText(
        "SELECT CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO FROM TALVO_MAT.PARAMETRO_MATERIAIS"
        " WHERE CODIGO_EMPRESA = :codigo_empresa");
    if (comLinha) Linha(*m, {});
    Titulo(*m, "001", 100, 30);
    m->Confere = true;
    return m;
  }

  Formularios formularios;
};

// Every refusal before the transaction shows the legacy box, stops silently, puts the focus where
// it asks and writes nothing; a repeated save starts again from the issuer's entity.
TEST_F(ImportacaoXmlV1Gravacao, TheChecksRefuseBeforeAnythingIsWritten) {
  const std::string amanha = db::FormatDateTime("dd/mm/yyyy", db::NowLocal() + 1);
  enum Caixa { Box, Falha };
  const struct {
    const char* caso;
    std::function<void(ImportacaoXml&)> prepara;
    std::string texto;
    std::string titulo;
    Caixa caixa;
    std::string foco;
  } casos[] = {
      {"no entry date", [](ImportacaoXml& m) { m.edt_Data = "  /  /    "; },
       "Operação não realizada! Data Entrada deve ser informada", kInformacao, Box, "edt_Data"},
      {"an entry date of tomorrow", [&](ImportacaoXml& m) { m.edt_Data = amanha; },
       "Operação não realizada! Data Entrada não pode ser superior a data atual.", kInformacao, Box, "edt_Data"},
      {"no emission date", [](ImportacaoXml& m) { m.edt_DataEmi = "//"; },
       "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
       kInformacao, Box, "edt_DataEmi"},
      {"an emission date of tomorrow", [&](ImportacaoXml& m) { m.edt_DataEmi = amanha; },
       "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
       kInformacao, Box, "edt_DataEmi"},
      {"no category", [](ImportacaoXml& m) { m.edt_CategoriaEntrada = 0; },
       "Operação não realizada! Categoria de Entrada deve ser informada.", kInformacao, Box, "edt_CategoriaEntrada"},
      {"a row without material", [](ImportacaoXml& m) { Linha(m, {{"ProdutoPara", db::Value("")}}); },
       "Existe campo Para do produto que deve ser informado.", "informação", Box, ""},
      {"a CFOP missing on a later row comes before an ICMS missing on the first",
       [](ImportacaoXml& m) {
         Poe(m, "IcmsPara", "");
         Linha(m, {{"CfopPara", db::Value("")}});
       },
       "Existe campo Para do CFOP que deve ser informado.", "Informação", Box, ""},
      {"no ICMS code", [](ImportacaoXml& m) { Poe(m, "IcmsPara", ""); },
       "Existe campo Para do ICMS que deve ser informado.", "Informação", Box, ""},
      {"no IPI code", [](ImportacaoXml& m) { Linha(m, {{"IpiPara", db::Value("")}}); },
       "Existe campo Para do IPI que deve ser informado.", "Informação", Box, ""},
      {"no PIS/COFINS code", [](ImportacaoXml& m) { Linha(m, {{"CofinsPara", db::Value("")}}); },
       "Existe campo Para do Pis/Cofins que deve ser informado.", "Informação", Box, ""},
      {"titles of 100.00 against a total of 100.01", [](ImportacaoXml& m) { m.ValorTotal = "100.01"; },
       "Valor dos Títulos não confere com os itens da nota.", "Informação", Box, ""},
      {"an entry invoice of an entity that is no supplier", [](ImportacaoXml& m) { m.codFornec = 101; },
       "Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.", "Informação", Box, ""},
      {"a return invoice of an entity that is no customer", [](ImportacaoXml& m) { Categoria(m, 1); },
       "Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.", "Informação", Box, ""},
      {"an inactive supplier", [](ImportacaoXml& m) { m.codFornec = 102; },
       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "", Falha,
       ""},
      {"an inactive customer of a return invoice",
       [](ImportacaoXml& m) {
         m.codFornec = 102;
         Categoria(m, 1);
       },
       "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", "", Falha,
       ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo();
    c.prepara(*m);
    if (c.caixa == Falha) messages->ExpectDlg(c.texto, ui::mtError, ui::mbOK);
    else messages->ExpectBox(c.texto, c.titulo);
    EXPECT_THROW(m->GravaNota(), ui::EAbort);
    messages->VerifyDone();
    EXPECT_EQ(m->FocoGravacaoV1, c.foco);
    EXPECT_FALSE(session->InTransaction());
    EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);
    EXPECT_EQ(Conta("TALVO_MAT.ITEM_ENTRADA"), 0);
  }
}

// The header row of the legacy save, by the party and the document: the issuer's supplier or
// customer code, the freight mode of the NF-e's transp, the CT-e's service value, the model id (0
// without a model) and its connection type only for the energy models.
TEST_F(ImportacaoXmlV1Gravacao, TheHeaderRowFollowsThePartyAndTheDocument) {
  const struct {
    const char* caso;
    const char* tipo;
    std::function<void(ImportacaoXml&)> prepara;
    Campos esperado;
  } casos[] = {
      {"an NF-e 2.00 with freight by the issuer (modFrete 0)", "NFe", [](ImportacaoXml& m) { m.GValorIPI = "83.00"; },
       {{"CODIGO_FORNECEDOR", db::Value(10.0)}, {"CODIGO_CLIENTE", db::Value()}, {"ESPECIE", db::Value("NFe")},
        {"TIPO_FRETE", db::Value("C")}, {"TOTAL_PRODUTOS", db::Value(100.0)}, {"VALOR_SERVICO", db::Value(0.0)},
        {"VALOR_IPI", db::Value(83.0)}, {"ID_MODELO_DOCUMENTO_EFD", db::Value(155.0)},
        {"CODIGO_TIPO_LIGACAO", db::Value()}, {"CHAVE_ACESSO_NFE", db::Value(kChave)},
        {"SEQUENCIAL_CATEGORIA_ENTRADA", db::Value(8.0)}, {"SITUACAO", db::Value("A")}, {"IMPORTADA", db::Value(1.0)},
        {"PESO_BRUTO", db::Value(1250.5)}, {"DESPESAS_ACESSORIAS", db::Value(0.0)}, {"ORIGEM", db::Value("M")}}},
      {"an NF-e without freight (modFrete 9)", "NFe",
       [](ImportacaoXml& m) {
         std::string xml = DocumentoXml("v1/nfe200.xml");
         xml.replace(xml.find("<modFrete>0<"), 12, "<modFrete>9<");
         m.CarregaXML(xml);
         m.ExecutaWS("NFE");
       },
       {{"TIPO_FRETE", db::Value("F")}}},
      {"a CT-e 1.04", "CTe", [](ImportacaoXml&) {},
       {{"ESPECIE", db::Value("CTe")}, {"TIPO_FRETE", db::Value("C")}, {"TOTAL_PRODUTOS", db::Value(0.0)},
        {"VALOR_SERVICO", db::Value(100.0)}, {"ID_MODELO_DOCUMENTO_EFD", db::Value(157.0)}}},
      {"a return invoice of a customer", "NFe",
       [](ImportacaoXml& m) {
         m.codFornec = 103;
         Categoria(m, 1);
       },
       {{"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", db::Value(40.0)}}},
      {"a species without a model", "NFe", [](ImportacaoXml& m) { m.Especie = "99"; },
       {{"ESPECIE", db::Value("NF")}, {"ID_MODELO_DOCUMENTO_EFD", db::Value(0.0)}, {"CODIGO_TIPO_LIGACAO", db::Value()}}},
      {"an energy bill model", "NFe", [](ImportacaoXml& m) { m.Especie = "06"; },
       {{"ID_MODELO_DOCUMENTO_EFD", db::Value(106.0)}, {"CODIGO_TIPO_LIGACAO", db::Value("02")},
        {"CODIGO_GRUPO_TENSAO", db::Value("07")}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
    auto m = Modelo(c.tipo);
    c.prepara(*m);
    m->VerificaAntesTransacao();
    const double nota = m->InsereCabecalhoV1();
    EXPECT_EQ(m->SequencialNotaEntrada, nota);
    for (const auto& [coluna, valor] : c.esperado) {
      SCOPED_TRACE(coluna);
      const db::Value lido = Cabecalho(coluna);
      if (valor.IsNull()) EXPECT_TRUE(lido.IsNull() || lido.AsString().empty()) << lido.AsString();
      else if (valor.IsNumber()) EXPECT_DOUBLE_EQ(lido.AsFloat(), valor.AsFloat());
      else EXPECT_EQ(lido.AsString(), valor.AsString());
    }
  }

  // The supplier code replaces the entity in codFornec; a second save still starts from the entity.
  Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA");
  auto m = Modelo();
  m->VerificaAntesTransacao();
  EXPECT_EQ(m->codFornec, 10);
  EXPECT_EQ(m->codigo_fornecedor, 10);
  m->VerificaAntesTransacao();
  EXPECT_EQ(m->codFornec, 10);
}

// The grid rows of one material become one merged row: the first row's codes, the sums, the rates
// of the later row for an NF-e and of the first for a CT-e, the later reduction, the unit value
// over the summed document quantity.
TEST_F(ImportacaoXmlV1Gravacao, RowsOfOneMaterialAreMerged) {
  for (const std::string tipo : {"NFe", "CTe"}) {
    SCOPED_TRACE(tipo);
    const bool nfe = tipo == "NFe";
    auto m = Modelo(tipo, false);
    Linha(*m, {{"ProdutoQtde", db::Value(4.0)}, {"QuantidadeConvertida", db::Value(40.0)},
               {"ProdutoValor", db::Value(100.0)}, {"AliquotaIcms", db::Value(12.0)}, {"ValorIcms", db::Value(12.0)},
               {"AliquotaIPI", db::Value(5.0)}, {"ValorIPI", db::Value(5.0)}, {"ReducaoIcms", db::Value(10.0)},
               {"DescontoItem", db::Value(1.5)}, {"ValorFrete", db::Value(2.25)}});
    Linha(*m, {{"ProdutoQtde", db::Value(1.0)}, {"QuantidadeConvertida", db::Value(10.0)},
               {"ProdutoValor", db::Value(50.1)}, {"AliquotaIcms", db::Value(17.0)}, {"ValorIcms", db::Value(8.5)},
               {"AliquotaIPI", db::Value(10.0)}, {"ValorIPI", db::Value(5.0)}, {"ReducaoIcms", db::Value(20.0)},
               {"CfopPara", db::Value("1102")}, {"CodigoAlmoxarifado", db::Value(31.0)},
               {"DescontoItem", db::Value(0.5)}, {"ValorFrete", db::Value(0.75)}});
    Linha(*m, {{"ProdutoPara", db::Value("21")}, {"ProdutoQtde", db::Value(0.0)}, {"ProdutoValor", db::Value(7.0)}});
    m->AgrupaItensV1();
    db::MemTable& a = m->RxMemoryDataAux;
    ASSERT_EQ(a.RecordCount(), 2);
    a.First();
    const auto n = [&a](const char* campo) { return a.FieldByName(campo).AsFloat(); };
    EXPECT_EQ(a.FieldByName("ProdutoPara").AsString(), "20");
    EXPECT_EQ(a.FieldByName("CfopPara").AsString(), "1101");
    EXPECT_EQ(n("CodigoAlmoxarifado"), 30);
    EXPECT_DOUBLE_EQ(n("ProdutoValor"), 150.1);
    EXPECT_DOUBLE_EQ(n("ProdutoQtde"), 5);
    EXPECT_DOUBLE_EQ(n("QuantidadeConvertida"), 50);
    EXPECT_DOUBLE_EQ(n("ValorIcms"), 20.5);
    EXPECT_DOUBLE_EQ(n("ValorIPI"), 10);
    EXPECT_DOUBLE_EQ(n("DescontoItem"), 2);
    EXPECT_DOUBLE_EQ(n("ValorFrete"), 3);
    EXPECT_DOUBLE_EQ(n("AliquotaIcms"), nfe ? 17 : 12);
    EXPECT_DOUBLE_EQ(n("AliquotaIPI"), nfe ? 10 : 5);
    EXPECT_DOUBLE_EQ(n("ReducaoIcms"), 20);
    EXPECT_DOUBLE_EQ(n("ProdutoUnitario"), 150.1 / 5);
    a.Next();
    EXPECT_EQ(a.FieldByName("ProdutoPara").AsString(), "21");
    EXPECT_DOUBLE_EQ(n("ProdutoUnitario"), 0);  // no document quantity
  }
}

// Only the first row of a material is asked its converted quantity: empty is refused whatever the
// category, 0 only outside a complement invoice.
TEST_F(ImportacaoXmlV1Gravacao, TheFirstRowOfAMaterialMustHaveAQuantity) {
  const struct {
    const char* caso;
    db::Value primeira, segunda;
    int complemento;
    bool recusa;
  } casos[] = {
      {"empty", db::Value(), db::Value(1.0), 0, true},
      {"empty on a complement invoice", db::Value(), db::Value(1.0), 1, true},
      {"zero", db::Value(0.0), db::Value(1.0), 0, true},
      {"zero on a complement invoice", db::Value(0.0), db::Value(0.0), 1, false},
      {"a later row without quantity", db::Value(2.0), db::Value(), 0, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo("NFe", false);
    Categoria(*m, 0, c.complemento);
    Linha(*m, {{"QuantidadeConvertida", c.primeira}});
    Linha(*m, {{"QuantidadeConvertida", c.segunda}});
    if (c.recusa) {
      messages->ExpectBox(kSemQuantidade, "Informação");
      EXPECT_THROW(m->AgrupaItensV1(), ui::EAbort);
    } else {
      m->AgrupaItensV1();
      EXPECT_EQ(m->RxMemoryDataAux.RecordCount(), 1);
    }
    messages->VerifyDone();
  }
}

// The item row's credits and bases by the firm's situations: a taxed code credits, a code not on
// file credits too, a code not taxed makes the tax cost; a zero base becomes the rounded base; the
// last resort (value less discount) fills only the base of a tax the item credits, the ST base
// only with ST.
TEST_F(ImportacaoXmlV1Gravacao, ItemRowsTakeTheirCreditsFromTheFirmsSituations) {
  const std::vector<std::string> colunas = {
      "CODIGO_MATERIAL",  "IPI",          "VALOR_IPI",         "CREDITA_IPI",         "ALIQUOTA_IPI_NFE",
      "BASE_CALCULO_IPI", "VALOR_IPI_NFE", "ICMS",             "ALIQUOTA_ICMS_NFE",   "VALOR_ICMS_NFE",
      "CREDITA_ICMS",     "CREDITA_ICMS_ST", "BASE_CALCULO_ICMS", "BASE_CALCULO_ICMS_ST", "ALIQUOTA_PIS",
      "VALOR_PIS_NFE",    "CREDITA_PIS",  "CREDITA_COFINS",    "BASE_CALCULO_PIS",    "BASE_CALCULO_COFINS",
      "VALOR_TOTAL",      "VALOR_MERCADORIA", "QUANTIDADE",    "QUANTIDADE_CONVERSAO", "VALOR_UNITARIO",
      "VALOR_UNITARIO_ITEM", "CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO", "LIBERADO_VALOR_ICMS_NFE",
      "CODIGO_UNIDADE_MEDIDA", "SITUACAO_TRIBUTARIA_IPI"};
  const Campos taxas{{"AliquotaIPI", db::Value(5.0)},   {"ValorIPI", db::Value(5.0)},
                     {"AliquotaIcms", db::Value(12.0)}, {"ValorIcms", db::Value(12.0)},
                     {"AliquotaPis", db::Value(1.65)},  {"ValorPIS", db::Value(1.65)},
                     {"AliquotaCofins", db::Value(7.6)}, {"ValorCofins", db::Value(7.6)}};
  const auto com = [&taxas](Campos c) {
    for (const auto& [k, v] : taxas) c.emplace(k, v);
    return c;
  };
  const struct {
    const char* caso;
    Campos linha;
    std::map<std::string, double> esperado;
    bool custoMedio;
  } casos[] = {
      {"taxed codes: credited, zero bases become value - discount + expenses + freight rounded",
       com({{"DescontoItem", db::Value(0.5)}, {"DespesasAcessorias", db::Value(1.004)},
            {"ValorFrete", db::Value(2.0)}}),
       {{"CREDITA_IPI", 1}, {"VALOR_IPI", 0}, {"ALIQUOTA_IPI_NFE", 5}, {"IPI", 5}, {"VALOR_IPI_NFE", 5},
        {"BASE_CALCULO_IPI", 102.5}, {"CREDITA_ICMS", 1}, {"ICMS", 12}, {"VALOR_ICMS_NFE", 12},
        {"CREDITA_ICMS_ST", 0}, {"BASE_CALCULO_ICMS", 102.5}, {"BASE_CALCULO_ICMS_ST", 0}, {"CREDITA_PIS", 1},
        {"CREDITA_COFINS", 1}, {"ALIQUOTA_PIS", 1.65}, {"VALOR_PIS_NFE", 1.65}, {"BASE_CALCULO_PIS", 102.5},
        {"BASE_CALCULO_COFINS", 102.5}, {"VALOR_TOTAL", 99.5}, {"VALOR_MERCADORIA", 99.5}},
       true},
      {"IPI not taxed: cost, no rate and no base (not even the last resort)",
       com({{"IpiPara", db::Value("53")}, {"BaseCalculoIPI", db::Value(100.0)}}),
       {{"CREDITA_IPI", 0}, {"VALOR_IPI", 5}, {"ALIQUOTA_IPI_NFE", 0}, {"IPI", 5}, {"VALOR_IPI_NFE", 5},
        {"BASE_CALCULO_IPI", 0}},
       true},
      {"an ICMS code not on file: credited with the document's rate and value, no ST",
       com({{"IcmsPara", db::Value("090")}}),
       {{"CREDITA_ICMS", 1}, {"ICMS", 12}, {"ALIQUOTA_ICMS_NFE", 12}, {"VALOR_ICMS_NFE", 12}, {"CREDITA_ICMS_ST", 0},
        {"BASE_CALCULO_ICMS_ST", 0}},
       true},
      {"an ICMS code with ST: ST credited, its given base kept",
       com({{"IcmsPara", db::Value("10")}, {"BaseCalculoIcmsST", db::Value(140.0)}}),
       {{"CREDITA_ICMS", 1}, {"CREDITA_ICMS_ST", 1}, {"BASE_CALCULO_ICMS_ST", 140}},
       true},
      {"nothing credited: no average cost; a base the freight cancels stays 0 where no credit",
       com({{"IpiPara", db::Value("053")}, {"IcmsPara", db::Value("040")}, {"CofinsPara", db::Value("70")},
            {"ValorFrete", db::Value(-100.0)}}),
       {{"CREDITA_IPI", 0}, {"CREDITA_ICMS", 0}, {"ICMS", 0}, {"VALOR_ICMS_NFE", 0}, {"CREDITA_PIS", 0},
        {"ALIQUOTA_PIS", 0}, {"VALOR_PIS_NFE", 0}, {"BASE_CALCULO_IPI", 0}, {"BASE_CALCULO_ICMS", 0},
        {"BASE_CALCULO_PIS", 0}, {"BASE_CALCULO_ICMS_ST", 0}},
       false},
      {"credited taxes of a base the freight cancels: the last resort gives value less discount",
       com({{"IcmsPara", db::Value("010")}, {"ValorFrete", db::Value(-99.5)}, {"DescontoItem", db::Value(0.5)}}),
       {{"BASE_CALCULO_IPI", 99.5}, {"BASE_CALCULO_ICMS", 99.5}, {"BASE_CALCULO_ICMS_ST", 99.5},
        {"BASE_CALCULO_PIS", 99.5}, {"BASE_CALCULO_COFINS", 99.5}},
       true},
      {"PIS/COFINS at rate zero: no credit, its base still filled", com({{"CofinsPara", db::Value("73")}}),
       {{"CREDITA_PIS", 0}, {"CREDITA_COFINS", 0}, {"ALIQUOTA_PIS", 0}, {"VALOR_PIS_NFE", 0},
        {"BASE_CALCULO_PIS", 100}},
       true},
      {"a PIS/COFINS code not on file: credited", com({{"CofinsPara", db::Value("99")}}),
       {{"CREDITA_PIS", 1}, {"ALIQUOTA_PIS", 1.65}},
       true},
      {"a complement invoice's item of quantity 0: its unit value is its value",
       com({{"QuantidadeConvertida", db::Value(0.0)}, {"ProdutoQtde", db::Value(0.0)}}),
       {{"QUANTIDADE", 0}, {"QUANTIDADE_CONVERSAO", 0}, {"VALOR_UNITARIO", 100}, {"VALOR_UNITARIO_ITEM", 0}},
       true},
      {"quantities and unit values", com({{"ProdutoQtde", db::Value(4.0)}, {"QuantidadeConvertida", db::Value(40.0)}}),
       {{"QUANTIDADE", 40}, {"QUANTIDADE_CONVERSAO", 4}, {"VALOR_UNITARIO", 2.5}, {"VALOR_UNITARIO_ITEM", 25},
        {"LIBERADO_VALOR_ICMS_NFE", 1}},
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Sql("DELETE FROM TALVO_MAT.ITEM_ENTRADA");
    auto m = Modelo("NFe", false);
    Categoria(*m, 0, 1);
    Linha(*m, c.linha);
    m->AgrupaItensV1();
    m->geraCustoMedio = false;
    m->InsereItensV1(77);
    const std::vector<Campos> itens = Itens(colunas);
    ASSERT_EQ(itens.size(), 1u);
    for (const auto& [coluna, valor] : c.esperado) EXPECT_NEAR(N(itens[0], coluna), valor, 1e-9) << coluna;
    EXPECT_EQ(itens[0].at("CODIGO_UNIDADE_MEDIDA").AsString(), "KG");
    EXPECT_EQ(m->geraCustoMedio, c.custoMedio);
    EXPECT_FALSE(m->AplicacaoDiretaGravadaV1);
  }
  // The CFOP's credit: the lowest type and base.
  const std::vector<Campos> credito = Itens({"CODIGO_TIPO_CREDITO", "CODIGO_BASE_CREDITO"});
  ASSERT_EQ(credito.size(), 1u);
  EXPECT_EQ(credito[0].at("CODIGO_TIPO_CREDITO").AsString(), "101");
  EXPECT_EQ(credito[0].at("CODIGO_BASE_CREDITO").AsString(), "01");

  // A warehouse the material does not allow: its message, the save stopped.
  auto m = Modelo("NFe", false);
  Linha(*m, {{"CodigoAlmoxarifado", db::Value(31.0)}});
  m->AgrupaItensV1();
  messages->ExpectDlg("ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 20!\r\nVerifique no "
                      "Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(m->InsereItensV1(78), ui::EAbort);
  messages->VerifyDone();
}

// The whole save of an NF-e 2.00: the rows sorted by material and merged, the invoice committed
// with the received bytes, then "Dados Importados com sucesso." and the direct-application notice,
// then the screen closed, then the average cost; duplicates equal to the total with IPI pass; the
// same key is refused next time.
TEST_F(ImportacaoXmlV1Gravacao, AnNFeIsSavedCommittedThenToldThenClosed) {
  auto m = Modelo("NFe", false);
  Linha(*m, {{"ProdutoPara", db::Value("21")}, {"ProdutoDe", db::Value("RAC-02")}, {"ProdutoValor", db::Value(40.0)},
             {"AplicacaoDireta", db::Value(int64_t{1})}});
  Linha(*m, {{"ProdutoValor", db::Value(60.0)}, {"AliquotaIPI", db::Value(10.0)}, {"ValorIPI", db::Value(6.0)}});
  Linha(*m, {{"ProdutoValor", db::Value(100.0)}, {"AliquotaIPI", db::Value(5.0)}, {"ValorIPI", db::Value(4.0)}});
  m->ValorTotal = "210.00";
  m->TotalProdutos = "200.00";
  m->GValorIPI = "10.00";
  m->RxMTitulos.First();
  m->RxMTitulos.Delete();
  Titulo(*m, "002", 110, 60);
  Titulo(*m, "001", 100, 30);
  std::vector<std::string> ordem;
  m->FechaTelaGravacao = [&] { ordem.push_back("fecha"); };
  auto desfechos = GravaComDesfechos(*m);
  messages->VerifyDone();
  EXPECT_EQ(desfechos->vistos, (std::vector<std::string>{std::string("Informação: ") + kSucesso,
                                                          std::string("Importação XML: ") + kAplicacaoDireta}));
  EXPECT_EQ(desfechos->comprometidas, (std::vector<bool>{true, true}));
  EXPECT_EQ(ordem, std::vector<std::string>{"fecha"});
  const double nota = m->SequencialNotaEntrada;
  EXPECT_EQ(formularios.chamadas,
            (std::vector<std::string>{"AbreItensNota " + db::FloatToStr(nota), "RecalculaCustoMedioItens"}));
  EXPECT_FALSE(session->InTransaction());

  EXPECT_EQ(Cabecalho("ARQUIVO_XML").AsString(), DocumentoXml("v1/nfe200.xml"));
  EXPECT_EQ(Cabecalho("CODIGO_FORNECEDOR").AsFloat(), 10);
  const std::vector<Campos> itens = Itens({"CODIGO_MATERIAL", "VALOR_TOTAL", "QUANTIDADE", "VALOR_IPI_NFE", "IPI",
                                           "APLICACAO_DIRETA"});
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(N(itens[0], "CODIGO_MATERIAL"), 20);
  EXPECT_EQ(N(itens[0], "VALOR_TOTAL"), 160);
  EXPECT_EQ(N(itens[0], "QUANTIDADE"), 20);
  EXPECT_EQ(N(itens[0], "VALOR_IPI_NFE"), 10);
  EXPECT_EQ(N(itens[0], "IPI"), 5);  // the later row's rate
  EXPECT_EQ(N(itens[1], "APLICACAO_DIRETA"), 1);
  EXPECT_GT(Conta("TALVO_MAT.TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA = " + db::FloatToStr(nota)), 0);
  EXPECT_EQ(Conta("TALVO_FIN.TITULO_PAGAR"), 2);
  // The grid shows the save's order.
  m->RxMemoryData.First();
  EXPECT_EQ(m->RxMemoryData.FieldByName("ProdutoPara").AsString(), "20");

  // The same document again: refused before anything is written.
  messages->ExpectDlg(
      "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 1201\rData de "
      "Entrada: " + db::FormatDateTime("dd/mm/yyyy", db::NowLocal()),
      ui::mtError, ui::mbOK);
  EXPECT_THROW(m->GravaNota(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 1);
}

// A CT-e 1.04 whose two components go to one material: one item of the whole value with the first
// component's rates, the title of the freight bill.
TEST_F(ImportacaoXmlV1Gravacao, ACTeIsSavedWithItsComponentsMerged) {
  auto m = Modelo("CTe", false);
  m->ValorTotal = "1000.00";
  m->RxMTitulos.First();
  m->RxMTitulos.Delete();
  Titulo(*m, "456", 1000, 30);
  Linha(*m, {{"ProdutoPara", db::Value("21")}, {"ProdutoDe", db::Value("Frete Peso")},
             {"ProdutoDescricao", db::Value("Frete Peso")}, {"CfopPara", db::Value("1352")},
             {"ProdutoValor", db::Value(850.0)}, {"AliquotaIcms", db::Value(12.0)}, {"ValorIcms", db::Value(102.0)}});
  Linha(*m, {{"ProdutoPara", db::Value("21")}, {"ProdutoDe", db::Value("PEDAGIO")},
             {"ProdutoDescricao", db::Value("PEDAGIO")}, {"CfopPara", db::Value("1352")},
             {"ProdutoValor", db::Value(150.0)}, {"AliquotaIcms", db::Value(7.0)}, {"ValorIcms", db::Value(18.0)}});
  auto desfechos = GravaComDesfechos(*m);
  messages->VerifyDone();
  EXPECT_EQ(desfechos->vistos, std::vector<std::string>{std::string("Informação: ") + kSucesso});
  const std::vector<Campos> itens = Itens({"CODIGO_MATERIAL", "VALOR_TOTAL", "ICMS", "VALOR_ICMS_NFE"});
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(N(itens[0], "VALOR_TOTAL"), 1000);
  EXPECT_EQ(N(itens[0], "ICMS"), 12);
  EXPECT_EQ(N(itens[0], "VALOR_ICMS_NFE"), 120);
  EXPECT_EQ(Cabecalho("ESPECIE").AsString(), "CTe");
  EXPECT_EQ(Cabecalho("ARQUIVO_XML").AsString(), DocumentoXml("v1/cte104.xml"));
}

// A refusal inside the transaction rolls the whole run back: no header, item or title stays, no
// box of success, the screen stays open; inside a caller's transaction only the save's part is
// undone, and a save that passes leaves the caller's transaction open for the caller to end.
TEST_F(ImportacaoXmlV1Gravacao, AFailureLeavesNothingAndACallersTransactionStaysTheCallers) {
  auto m = Modelo("NFe", false);
  Linha(*m, {});
  Linha(*m, {{"ProdutoPara", db::Value("21")}, {"CodigoAlmoxarifado", db::Value(31.0)}, {"ProdutoValor", db::Value(0.0)}});
  bool fechou = false;
  m->FechaTelaGravacao = [&] { fechou = true; };
  messages->ExpectDlg("ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 21!\r\nVerifique no "
                      "Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(m->GravaNota(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_FALSE(fechou);
  EXPECT_FALSE(session->InTransaction());
  EXPECT_EQ(m->SequencialNotaEntrada, 0);
  for (const char* tabela : {"TALVO_MAT.NOTA_ENTRADA", "TALVO_MAT.ITEM_ENTRADA", "TALVO_FIN.TITULO_PAGAR",
                             "TALVO_MAT.MATERIAL_FORNECEDOR", "TALVO_MAT.TRIBUTACAO_ENTRADA"})
    EXPECT_EQ(Conta(tabela), 0) << tabela;

  // Inside the caller's transaction: its own row survives the failed save.
  session->StartTransaction();
  Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('CX', 'CAIXA')");
  messages->ExpectDlg("ATENÇÃO: O almoxarifado 31 não está permitido para o material/produto 21!\r\nVerifique no "
                      "Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
                      ui::mtInformation, ui::mbOK);
  EXPECT_THROW(m->GravaNota(), ui::EAbort);
  messages->VerifyDone();
  EXPECT_TRUE(session->InTransaction());
  EXPECT_EQ(Conta("TALVO_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA = 'CX'"), 1);
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);

  // Mended, the save passes and the caller's transaction is still the caller's to end.
  {
    const SemEventos sem(m->RxMemoryData);
    m->RxMemoryData.Last();
    m->RxMemoryData.Edit();
    m->RxMemoryData.FieldByName("CodigoAlmoxarifado").SetAsFloat(30);
    m->RxMemoryData.Post();
  }
  messages->ExpectBox(kSucesso, "Informação");
  m->GravaNota();
  messages->VerifyDone();
  EXPECT_TRUE(fechou);
  EXPECT_TRUE(session->InTransaction());
  session->Rollback();
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 0);
  EXPECT_EQ(Conta("TALVO_MAT.UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA = 'CX'"), 0);
}

// Unattended (the purchase list's CT-e batch) the save shows no box at all.
TEST_F(ImportacaoXmlV1Gravacao, AnUnattendedSaveShowsNoBox) {
  auto m = Modelo("CTe", false);
  Linha(*m, {{"CfopPara", db::Value("1352")}});
  compras::ContextoImportacaoAutomatica automatica;
  m->GravaNota();
  messages->VerifyDone();
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA"), 1);
}

// The supplier's NF-e 2.00 as the screen takes it: loaded, its category applied (the items mapped by
// the learned pairs, the titles from its duplicates), then saved: the header of the document's
// totals, one item per material in the material's unit, the two duplicates as titles (their sum is
// the total with IPI), the received bytes stored.
// The rows of the learned tables keep keys far from their sequences, which the save draws from.
class ImportacaoXmlV1GravacaoDocumento : public ImportacaoXmlV1Gravacao {
public:
  void Dados() override {
    ImportacaoXmlV1Gravacao::Dados();
    Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
        " NOTA_COMPLEMENTO) VALUES (8, 'Compra de insumos', 1, 0, 0)");
    Sql("UPDATE TALVO_MAT.MATERIAL SET NOME = DESCRICAO, SITUACAO = 'D', CODIGO_ALMOXARIFADO = 30, APLICACAO_DIRETA = 0");
    Sql("UPDATE TALVO_MAT.NATUREZA_OPERACAO SET TIPO_NATUREZA = 'DE', OPERACAO = 'E'");
    Sql("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_IPI SET OPERACAO = 'E'");
    Sql("UPDATE TALVO_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET OPERACAO = 'E'");
    Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR_CONVERSAO) VALUES (901, 20, 'SC', 40), (902, 21, 'SC', 25)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, CODIGO_MATERIAL,"
        " CODIGO_MATERIAL_FORNECEDOR) VALUES (901, 10, 20, 'RAC-01'), (902, 10, 21, 'RAC-02')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (901, 8, '5101', '1101')");
    Sql("INSERT INTO TALVO_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, CODIGO_TIPO_TRIBUTACAO,"
        " SUBSTITUICAO_TRIBUTARIA) VALUES ('020', 1, 0)");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA (ID_DEPARA_ST, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_ST_DE,"
        " CODIGO_ST_PARA) VALUES (901, 8, '000', '000'), (902, 8, '020', '020')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI (ID_DEPARA_ST_IPI, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_SITUACAO_IPI_DE, CODIGO_SITUACAO_IPI_PARA) VALUES (901, 8, '050', '050'), (902, 8, '049', '053')");
    Sql("INSERT INTO TALVO_MAT.DEPARA_ST_PIS_COFINS (ID_DEPARA_ST_PIS_COFINS, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " CODIGO_ST_PIS_COFINS_DE, CODIGO_ST_PIS_COFINS_PARA) VALUES (901, 8, '01', '50'), (902, 8, '02', '50'),"
        " (903, 8, '07', '70')");
  }

  // The document loaded by the legacy screen, entered today in that category (its mapping run).
  static void Carrega(ImportacaoXml& m, const std::string& xml, const std::string& especie, double categoria) {
    m.CodigoEmpresa = 1;
    m.nEspecie = especie;
    m.CarregaXML(xml);
    m.ExecutaWS(especie);
    m.CarregaDadosNotaFiscalV1();
    m.edt_Data = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
    m.edt_CategoriaEntrada = categoria;
    m.edt_CategoriaEntradaExitV1();
  }
};

TEST_F(ImportacaoXmlV1GravacaoDocumento, TheSuppliersNFeIsLoadedMappedAndSaved) {
  const std::string xml = DocumentoXml("v1/nfe200.xml");
  ImportacaoXml m(G::V1, module_.Database1);
  Carrega(m, xml, "NFE", 8);
  ASSERT_EQ(m.RxMemoryData.RecordCount(), 2);
  ASSERT_EQ(m.RxMTitulos.RecordCount(), 2);

  auto desfechos = GravaComDesfechos(m);
  messages->VerifyDone();
  EXPECT_EQ(desfechos->vistos, std::vector<std::string>{std::string("Informação: ") + kSucesso});
  EXPECT_EQ(Cabecalho("VALOR_TOTAL").AsFloat(), 5328);
  EXPECT_EQ(Cabecalho("VALOR_IPI").AsFloat(), 83);
  EXPECT_EQ(Cabecalho("CODIGO_FORNECEDOR").AsFloat(), 10);
  EXPECT_EQ(Cabecalho("CHAVE_ACESSO_NFE").AsString(), kChave);
  EXPECT_EQ(Cabecalho("ARQUIVO_XML").AsString(), xml);
  const std::vector<Campos> itens =
      Itens({"CODIGO_MATERIAL", "QUANTIDADE", "QUANTIDADE_CONVERSAO", "VALOR_TOTAL", "CREDITA_IPI", "VALOR_IPI",
             "CREDITA_PIS"});
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(N(itens[0], "CODIGO_MATERIAL"), 20);
  EXPECT_EQ(N(itens[0], "QUANTIDADE"), 4000);
  EXPECT_EQ(N(itens[0], "QUANTIDADE_CONVERSAO"), 100);
  EXPECT_EQ(N(itens[0], "VALOR_TOTAL"), 4140);  // less its discount of 10.00
  EXPECT_EQ(N(itens[0], "CREDITA_IPI"), 1);
  EXPECT_EQ(N(itens[1], "CODIGO_MATERIAL"), 21);
  EXPECT_EQ(N(itens[1], "CREDITA_IPI"), 0);  // no IPI group: 049, mapped to 053, not taxed
  EXPECT_EQ(N(itens[1], "VALOR_IPI"), 0);
  EXPECT_EQ(N(itens[1], "CREDITA_PIS"), 0);
  EXPECT_EQ(Conta("TALVO_FIN.TITULO_PAGAR"), 2);
}

// The carrier's CT-e 1.04 the same way: its two components mapped by the category's import
// parameters to one material, merged into one item of the whole service with the first component's
// rates, the charge as its title.
TEST_F(ImportacaoXmlV1GravacaoDocumento, TheCarriersCTeIsLoadedMappedAndSaved) {
  Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA, UF) VALUES"
      " (104, 'Transportes Pantanal', '33444555000199', 1, 'MS')");
  Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
      " (11, 104, '33444555000199', 'Transportes Pantanal', 'MS')");
  Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, DEVOLUCAO,"
      " NOTA_COMPLEMENTO, FRETE) VALUES (9, 'Frete de compra', 1, 0, 0, 1)");
  Sql("INSERT INTO TALVO_MAT.CONVERSAO_UNIDADE (ID_CONVERSAO_UNIDADE, CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
      " FATOR_CONVERSAO) VALUES (903, 21, 'KG', 1)");
  Sql("INSERT INTO TALVO_MAT.DEPARA_NATUREZA_OPERACAO (ID_DEPARA_NATUREZA_OPERACAO, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " CODIGO_NATUREZA_OPERACAO_DE, CODIGO_NATUREZA_OPERACAO_PARA) VALUES (902, 9, '5352', '1352')");
  Sql("INSERT INTO TALVO_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
      " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,"
      " CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS) VALUES"
      " (901, 9, 'FRETE PESO', 21, 'KG', '000', 12, '053', 0, '50', 1.65, 7.6),"
      " (902, 9, 'PEDAGIO', 21, 'KG', '000', 7, '053', 0, '50', 1.65, 7.6)");
  Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, CODIGO_MUNICIPIO_IBGE) VALUES (77, 'Campo Grande', 5002704)");
  const std::string xml = DocumentoXml("v1/cte104.xml");
  ImportacaoXml m(G::V1, module_.Database1);
  Carrega(m, xml, "CTE", 9);
  ASSERT_EQ(m.RxMemoryData.RecordCount(), 2);
  for (m.RxMemoryData.First(); !m.RxMemoryData.Eof(); m.RxMemoryData.Next()) {
    const SemEventos sem(m.RxMemoryData);
    m.RxMemoryData.Edit();
    m.RxMemoryData.FieldByName("CodigoAlmoxarifado").SetAsFloat(30);  // the clerk's warehouse
    m.RxMemoryData.Post();
  }

  auto desfechos = GravaComDesfechos(m);
  messages->VerifyDone();
  EXPECT_EQ(desfechos->vistos, std::vector<std::string>{std::string("Informação: ") + kSucesso});
  EXPECT_EQ(Cabecalho("ESPECIE").AsString(), "CTe");
  EXPECT_EQ(Cabecalho("CODIGO_FORNECEDOR").AsFloat(), 11);
  EXPECT_EQ(Cabecalho("VALOR_SERVICO").AsFloat(), 1000);
  EXPECT_EQ(Cabecalho("TIPO_FRETE").AsString(), "C");
  // The service's start and end towns by their IBGE code.
  EXPECT_EQ(Cabecalho("ORIGEM_FRETE").AsFloat(), 77);
  EXPECT_EQ(Cabecalho("DESTINO_FRETE").AsFloat(), 77);
  EXPECT_EQ(Cabecalho("ARQUIVO_XML").AsString(), xml);
  const std::vector<Campos> itens = Itens({"CODIGO_MATERIAL", "VALOR_TOTAL", "ICMS", "CODIGO_NATUREZA_OPERACAO",
                                           "CREDITA_ICMS", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "VALOR_PIS_NFE",
                                           "VALOR_COFINS_NFE"});
  ASSERT_EQ(itens.size(), 1u);
  EXPECT_EQ(N(itens[0], "VALOR_TOTAL"), 1000);
  EXPECT_EQ(N(itens[0], "ICMS"), 12);  // the first component's rate
  // The parameters give the rates only: the credited taxes are worked out on the base.
  EXPECT_EQ(N(itens[0], "CREDITA_ICMS"), 1);
  EXPECT_EQ(N(itens[0], "BASE_CALCULO_ICMS"), 1000);
  EXPECT_EQ(N(itens[0], "VALOR_ICMS_NFE"), 120);
  EXPECT_EQ(N(itens[0], "VALOR_PIS_NFE"), 16.5);
  EXPECT_EQ(N(itens[0], "VALOR_COFINS_NFE"), 76);
  EXPECT_EQ(itens[0].at("CODIGO_NATUREZA_OPERACAO").AsString(), "1352");
  EXPECT_EQ(Conta("TALVO_FIN.TITULO_PAGAR"), 1);
}

}  // namespace
