// The import's save as a whole: the checks that refuse before anything is written, the header row,
// the transaction (its own, or a savepoint inside a caller's that the caller ends), the error
// wording of each screen and the refusal of a key the company already has.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ImportacaoXmlBaseFixture.h"
#include "database/Schema.h"
#include "foundation/U_Datamodule_Library.h"
#include "foundation/U_TALVO.h"
#include "platform/db/Connection.h"
#include "platform/db/DelphiDate.h"
#include "platform/db/FormatFloat.h"
#include "platform/ui/Events.h"
#include "platform/ui/testing/ScreenTest.h"
#include "purchases/U_ImportacaoXml.h"
#include "purchases/U_ImportacaoXmlFormularios.h"

namespace {

using nota_entrada_teste::ImportacaoXmlBase;
using nota_entrada_teste::SemEventos;
using nota_entrada_teste::Poe;
using compras::ImportacaoXml;
using G = ImportacaoXml::Geracao;

// Modelo stores this key bare in nChaveAcesso and behind an "NFe" prefix in ChaveAcessoNFe. Coluna
// finds the saved row by the bare digits, so the column tests also prove that the prefix does not
// reach the table.
constexpr const char* kChave = "50260337370370000137550010000063801000063808";
// Title of the plain boxes. The 3.10 refusals before the transaction use it too, but the 3.10 test
// of the item lines shows its box under "Informação", without the dots.
constexpr const char* kInformacao = ".:: Informação ::.";
// Shown when a title's supplier differs from codFornecNf. The answer decides the outcome: No ends
// in a refusal box, Yes lets the save go on.
constexpr const char* kPergunta =
    "O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\n"
    "Deseja realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?";

// The purchase-invoice forms as the 3.10 save reaches them before its commit; falha makes the
// list's positioning fail, a writing step late in the save.
class Formularios : public compras::FormulariosNotaEntrada {
public:
  // The fixture holds one Formularios for all the imports of a test, so a test that sets this must
  // clear it again before a save that has to pass.
  bool falha = false;
  // Grows over all the saves of a test in call order; nothing here empties it.
  std::vector<std::string> chamadas;
  bool ListaExiste() override { return true; }
  bool TelaChamadaNotaEntrada() override { return false; }
  void MostraListaEmpresaAtual() override {}
  void PosicionaLista(double n) override {
    // Throws before the call is noted, so a failed save leaves no entry in chamadas and a later
    // successful save can be compared against the whole list.
    if (falha) throw std::runtime_error("Lista indisponível");
    chamadas.push_back("PosicionaLista " + db::FloatToStr(n));
  }
  int AbreItensNota(double) override { return 0; }
  void RecalculaCustoMedioItens() override {}
  void MarcaNotaImportada(double n) override { chamadas.push_back("MarcaNotaImportada " + db::FloatToStr(n)); }
  // After the commit the header closes the invoice.
  bool FechaNota() override { return true; }
};

// The outcome box after the commit ("Documento ... - Dados Importados com sucesso.") noted aside;
// every other message goes to the test's script.
class Desfechos : public ui::MessageService {
public:
  explicit Desfechos(std::shared_ptr<ui::MessageService> resto) : resto_(std::move(resto)) {}
  ui::MessageReply Show(const ui::MessageRequest& r) override {
    // rfind with position 0 matches at the start of the text only. The refusal of a repeated key
    // also holds "Documento: 6380", but further in, so it still reaches the script and must be
    // expected there.
    if (r.text.rfind("Documento ", 0) != 0) return resto_->Show(r);
    vistos.push_back(r.text);
    // The default reply is enough for a box that just informs; the test's script never hears of
    // it, so no test has to expect it.
    return {};
  }
  // Erro reads this after the save: it must be empty when the save threw and hold exactly one text
  // when it passed.
  std::vector<std::string> vistos;

private:
  std::shared_ptr<ui::MessageService> resto_;
};

// Adds to the base fixture the seed rows, a ready import that passes every check, and Erro, which
// runs the save and turns its outcome into a text. A test takes Modelo, spoils or changes one
// thing, and reads the tables through Conta and Coluna.
class ImportacaoXmlGravacao : public ImportacaoXmlBase {
public:
  // The base is constructed before the member formularios, so at this point its address may be
  // kept but no call may go through it yet.
  ImportacaoXmlGravacao() : ImportacaoXmlBase(&formularios) {}
  // Table and condition are pasted into the statement as they stand, and the default condition
  // counts the whole table.
  double Conta(const std::string& tabela, const std::string& onde = "1 = 1") {
    return session->QueryValue("SELECT COUNT(*) FROM " + tabela + " WHERE " + onde).AsFloat();
  }
  db::Value Coluna(const std::string& coluna) {
    // The row is found by key alone, so a test that saves the same document several times must
    // remove the earlier row first, as the loop over the header cases does.
    return session->QueryValue("SELECT " + coluna + " FROM TALVO_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = :chave",
                               {{"chave", db::Value(kChave)}});
  }

  // Company 1 in MS; supplier 10 (entity 100), client 40 (entity 103, no supplier), inactive
  // supplier 12; material 20 in warehouse 30; models 55, 57 and 06; Campo Grande and Dourados;
  // an open purchase invoice and an authorised and a cancelled sales invoice a CT-e may relate.
  void Dados() {
    Sql("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (1, 'Frigorifico Talvo Ltda', 'MS')");
    // Four entities for four outcomes: 100 is the normal supplier, 101 has neither a supplier nor
    // a client row, 102 is switched off by ATIVA = 0, and 103 is a client only.
    Sql("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA) VALUES"
        " (100, 'Embalagens Pantanal', '37370370000137', 1), (101, 'Sem cadastro', '11111111000191', 1),"
        " (102, 'Inativa', '22222222000191', 0), (103, 'Cliente Devolvente', '33333333000191', 1)");
    // Supplier 12 carries no mark of its own here; it counts as inactive through its entity 102.
    Sql("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (10, 100, '37370370000137', 'Embalagens Pantanal', 'MS'), (12, 102, '22222222000191', 'Inativa', 'MS')");
    Sql("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, CGC, RAZAO_SOCIAL, UF) VALUES"
        " (40, 103, '33333333000191', 'Cliente Devolvente', 'MS')");
    Sql("INSERT INTO TALVO_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('UN', 'UNIDADE')");
    Sql("INSERT INTO TALVO_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, NOME, TIPO, ATIVO, CODIGO_EMPRESA) VALUES"
        " (30, 'Embalagens', 'M', 1, 1)");
    Sql("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA) VALUES"
        " (20, 'Caixa de papelão 30 kg', 'UN')");
    Sql("INSERT INTO TALVO_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, ATIVO) VALUES (30, 20, 1)");
    // The ids differ from the codes on purpose of comparison: a header holding 155 shows that code
    // '55' was looked up, while 55 would mean that the code itself had been stored.
    Sql("INSERT INTO TALVO_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES"
        " (155, '55', 'NF-e'), (157, '57', 'CT-e'), (106, '06', 'Energia elétrica')");
    // These two values reach the header just for the bill of model 06; the ordinary NF-e is tested
    // to leave CODIGO_TIPO_LIGACAO null.
    Sql("INSERT INTO TALVO_MAT.PARAMETRO_MATERIAIS (CODIGO_EMPRESA, CODIGO_TIPO_LIGACAO, CODIGO_GRUPO_TENSAO)"
        " VALUES (1, '02', '07')");
    // The document gives a town by its IBGE code and the header keeps the town's id: 5002704
    // becomes 901 and 5003702 becomes 902.
    Sql("INSERT INTO TALVO_FIN.CIDADE (ID_CIDADE, DESCRICAO, CODIGO_MUNICIPIO_IBGE) VALUES"
        " (901, 'Campo Grande', 5002704), (902, 'Dourados', 5003702)");
    // Seeded numbers stay below 500000 and the import's numbers start there, so a count of rows
    // from 500000 up sees the import's invoices and not this one.
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SITUACAO,"
        " CHAVE_ACESSO_NFE) VALUES (6381, 1, 6381, 'A', '50260337370370000137550010000063811000063811')");
    Sql("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO) VALUES"
        " (6382, 1, 6382, 'I'), (6383, 1, 6383, 'C')");
    // The related key leads to the sales invoice through this table: the key ending in 63822 to
    // invoice 6382 with status 'I', which passes, and the one ending in 63833 to 6383 with status
    // 'C', which is refused.
    Sql("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO)"
        " VALUES (6382, 1, 6382, '50260301000000000100550010000063821000063822'),"
        " (6383, 1, 6383, '50260301000000000100550010000063831000063833')");
  }

  // An import after its load, category and mapping: one item of material 20, CFOP 5102 to 1102, net
  // value 100, one title of 100 of the invoice's supplier; entry and emission today.
  std::unique_ptr<ImportacaoXml> Modelo(G g, const std::string& tipo = "NFe") {
    auto m = std::make_unique<ImportacaoXml>(g, module_.Database1);
    m->CodigoEmpresa = 1;
    m->UfDestinatario = m->UF = "MS";
    // tipo drives three fields that must agree: "NFe" gives species NFE and model 55, while
    // anything else gives CTE and model 57.
    m->TipoDocumentoXML = tipo;
    m->nEspecie = tipo == "NFe" ? "NFE" : "CTE";
    m->Especie = tipo == "NFe" ? "55" : "57";
    // The number the messages quote; the 3.10 texts start with it, as in "6380 - Operação não
    // realizada!".
    m->nNF = m->NumeroNota = "6380";
    m->Serie = "1";
    m->ChaveAcessoNFe = std::string("NFe") + kChave;
    m->nChaveAcesso = kChave;
    m->IdEntidade = 100;
    // The title below has supplier 10 as well, so the question about a different supplier stays
    // away until a case changes codFornecNf.
    m->codFornec = m->codFornecNf = m->codigo_fornecedor = 10;
    // The cases that depend on a category's flags insert their own category, 9 or 10, and switch
    // to it.
    m->edt_CategoriaEntrada = 8;
    // Amounts are held as text with a decimal point, as the XML writes them. The header must
    // receive numbers: "95.50" becomes 95.5.
    m->ValorTotal = "100.00";
    m->TotalProdutos = "95.50";
    // Left empty to cover a missing amount, which the header stores as 0; PesoLiquido below does
    // the same for a weight.
    m->Descontos = "";
    m->DespesasAcessorias = "4.50";
    m->ValorIPINota = "1.25";
    m->ValorFrete = "2.75";
    m->SubstituicaoICMS = "0.10";
    m->PesoBruto = "12.345";
    m->PesoLiquido = "";
    m->EspVol = "CX";
    m->PlacaTransporte = "HTT1A23";
    m->UFTransportadora = "MS";
    m->nValotTotalNF = 100;
    // The two spaces and the line break matter: a tree parsed and written out again could lose
    // them, and the comparison with ARQUIVO_XML would then fail.
    m->XmlRecebido = "<nfeProc versao=\"4.00\">  <NFe/>\n</nfeProc>";
    const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
    m->edt_Data = hoje;
    // Today is the latest date the checks accept for both fields; one day more is refused.
    m->edt_DataEmi = hoje;
    db::MemTable& t = m->RxMemoryData;
    // Lives until Modelo returns, so the guard covers the filling and the posting of the whole
    // row.
    const SemEventos sem(t);
    t.Append();
    t.FieldByName("ProdutoDe").SetAsString("CX-30");
    t.FieldByName("ProdutoDescricao").SetAsString("Caixa de papelão 30 kg");
    t.FieldByName("ProdutoPara").SetAsString("20");
    t.FieldByName("CfopDe").SetAsString("5102");
    t.FieldByName("CfopPara").SetAsString("1102");
    t.FieldByName("IcmsPara").SetAsString("000");
    t.FieldByName("IpiPara").SetAsString("03");
    t.FieldByName("CofinsPara").SetAsString("50");
    t.FieldByName("UnidadeMaterial").SetAsString("UN");
    t.FieldByName("CodigoAlmoxarifado").SetAsFloat(30);
    // Net value, title and invoice total are all 100, so the model is consistent before a case
    // changes anything.
    t.FieldByName("ProdutoValorLiquido").SetAsFloat(100);
    t.FieldByName("ProdutoValor").SetAsFloat(100);
    t.FieldByName("ProdutoQtde").SetAsFloat(10);
    // 10 units times a conversion factor of 1 gives 10.
    t.FieldByName("QuantidadeConvertida").SetAsFloat(10);
    t.FieldByName("ProdutoDescricao").SetAsString("CAIXA 30");
    t.FieldByName("FatorConversao").SetAsFloat(1);
    t.Post();
    m->RxMTitulos.Append();
    m->RxMTitulos.FieldByName("Fornecedor").SetAsFloat(10);
    m->RxMTitulos.FieldByName("NumeroDuplicata").SetAsString("001");
    m->RxMTitulos.FieldByName("Valor").SetAsFloat(100);
    // The whole part of the value is the day and the fraction the time, so floor leaves midnight
    // of today and the title falls due exactly 30 days later.
    m->RxMTitulos.FieldByName("DataVencimento").SetAsDateTime(std::floor(db::NowLocal()) + 30);
    m->RxMTitulos.Post();
    m->Confere = true;
    return m;
  }

  // Each call appends one row, so a case can relate several documents to one CT-e.
  static void Relaciona(ImportacaoXml& m, const std::string& chave) {
    m.RxMemoryDocRelacionados.Append();
    m.RxMemoryDocRelacionados.FieldByName("chaveacesso").SetAsString(chave);
    m.RxMemoryDocRelacionados.Post();
  }

  // The message the save's error carries, or "" when it passed.
  std::string Erro(ImportacaoXml& m) {
    // Built on the test's own script: the outcome box is kept aside, and refusals still have to be
    // expected there by the caller.
    auto desfechos = std::make_shared<Desfechos>(messages);
    // Replaces the message service for this function alone; the script is back in place when Erro
    // returns.
    const ui::ScopedMessageService servico(desfechos);
    try {
      m.GravaNota();
    } catch (const std::exception& e) {
      // After a failure no success box may have been shown. The streamed front() is evaluated only
      // when the expectation fails, that is, when the list has an element.
      EXPECT_TRUE(desfechos->vistos.empty()) << desfechos->vistos.front();
      // A silent stop arrives here too, with the text "Operation aborted", which is how the tests
      // tell it from a worded error.
      return e.what();
    }
    // Comparing the whole list also catches a box shown twice. The empty text returned next stands
    // for success.
    EXPECT_EQ(desfechos->vistos, std::vector<std::string>{"Documento " + m.NumeroNota + " - Dados Importados com sucesso."});
    return {};
  }

  // Shared by every import the fixture builds, so its switch and its list of calls carry over from
  // one save to the next within a test.
  Formularios formularios;
};

// Every refusal before the transaction: its box, a silent stop, no transaction left open and
// nothing written; the 3.10 screen's texts begin with the document number.
TEST_F(ImportacaoXmlGravacao, TheChecksBeforeTheTransactionRefuseAndWriteNothing) {
  const std::string amanha = db::FormatDateTime("dd/mm/yyyy", db::NowLocal() + 1);
  const std::string ontem = db::FormatDateTime("dd/mm/yyyy", db::NowLocal() - 1);
  const std::string relacionado = "\"Documentos Referenciados\"";
  // How a case is announced: Box is a plain box with the information title, Falha an error dialog
  // with OK, and Pergunta a Yes/No dialog answered No and then a plain box.
  enum Caixa { Box, Falha, Pergunta };
  const struct {
    const char* caso;
    G g;
    const char* tipo;
    // Spoils one aspect of an import that would otherwise pass, so the refusal can be traced to
    // that aspect.
    std::function<void(ImportacaoXml&)> prepara;
    std::string texto;
    Caixa caixa;
  } casos[] = {
      {"no entry date", G::V3, "NFe", [](ImportacaoXml& m) { m.edt_Data = "  /  /    "; },
       "Operação não realizada! Data Entrada deve ser informada", Box},
      {"an entry date of tomorrow", G::V3, "NFe", [&](ImportacaoXml& m) { m.edt_Data = amanha; },
       "Operação não realizada! Data Entrada não pode ser superior a data atual.", Box},
      {"no emission date even with a valid entry date", G::V3, "NFe", [](ImportacaoXml& m) { m.edt_DataEmi = "//"; },
       "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.", Box},
      {"an emission date of tomorrow", G::V3, "NFe", [&](ImportacaoXml& m) { m.edt_DataEmi = amanha; },
       "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.", Box},
      {"no category", G::V3, "NFe", [](ImportacaoXml& m) { m.edt_CategoriaEntrada = 0; },
       "Operação não realizada! Categoria de Entrada deve ser informada.", Box},
      {"a category that demands an order and none listed", G::V3, "NFe",
       [this](ImportacaoXml& m) {
         // The category exists for this case alone; the model has no purchase order listed, which
         // is what the refusal is about.
         Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO,"
             " OBRIGATORIO_ORDEM_COMPRA) VALUES (9, 'Compras com ordem', 1)");
         m.edt_CategoriaEntrada = 9;
         m.gbOrdemCompra_Visible = true;
       },
       "Operação não realizada! Ordem de Compra deve ser preenchida, pois na Categoria Informada é Obrigatório.", Box},
      {"an expense contract not given", G::V3, "NFe",
       [](ImportacaoXml& m) {
         m.contrato_despesa = 1;
         m.edtContrato = "";
       },
       "Operação não realizada! Contrato de Despesa deve ser preenchido, pois na Categoria Informada é Obrigatório.",
       Box},
      {"an instalment due before the entry", G::V3, "NFe",
       [&](ImportacaoXml& m) {
         // The contract number is filled in so that the check for a missing contract passes and
         // the comparison of dates is reached: due yesterday, entered today.
         m.contrato_despesa = 1;
         m.edtContrato = "77";
         m.edtDataVencimento = ontem;
       },
       "Operação não realizada! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
       "título do contrato",
       Box},
      {"no cattle order", G::V3, "NFe", [](ImportacaoXml& m) { m.ordem_compra_animais = 1; },
       "Operação não realizada! Uma Ordem de Compra de Animais deve ser informada, pois na Categoria Informada é "
       "Obrigatório.",
       Box},
      {"no occurrence report", G::V3, "NFe", [](ImportacaoXml& m) { m.solicita_boletim_ocorrencia = 1; },
       "Operação não realizada! Um Boletim de Ocorrência deve ser informado, pois na Categoria Informada é "
       "Obrigatório.",
       Box},
      {"a title of another supplier, answered No", G::V3, "NFe", [](ImportacaoXml& m) { m.codFornecNf = 11; },
       "Operação não realizada!", Pergunta},
      {"a CT-e whose related document is not in the system", G::V3, "CTe",
       [](ImportacaoXml& m) { Relaciona(m, "50260301000000000100550010000099991000099990"); },
       "Atenção! Não foi encontrada a Nota de Entrada ou Saída correspondente a Nota informada em " + relacionado +
           "!\rChave de acesso: 50260301000000000100550010000099991000099990\rÉ necessário lança-la primeiro.",
       Falha},
      {"a CT-e whose related purchase invoice is open", G::V3, "CTe",
       [](ImportacaoXml& m) { Relaciona(m, "50260337370370000137550010000063811000063811"); },
       "Atenção! A Nota de Entrada correspondente a Nota informada em " + relacionado +
           " não está \"FECHADA\"!\rChave de acesso: 50260337370370000137550010000063811000063811\rÉ necessário "
           "fechar essa nota primeiro.",
       Falha},
      {"a CT-e whose related sales invoice is cancelled", G::V3, "CTe",
       [](ImportacaoXml& m) {
         Relaciona(m, "50260301000000000100550010000063821000063822");  // authorised: passes
         Relaciona(m, "50260301000000000100550010000063831000063833");
       },
       "Atenção! A Nota de Saida correspondente a Nota informada em " + relacionado +
           " não está \"AUTORIZADA\"!\rChave de acesso: 50260301000000000100550010000063831000063833\rÉ necessário "
           "verificar a situação da nota primeiro.",
       Falha},
      {"3.10: no entry date", G::V2, "NFe", [](ImportacaoXml& m) { m.edt_Data = ""; },
       "6380 - Operação não realizada! Data Entrada deve ser informada", Box},
      {"3.10: an entry date of tomorrow", G::V2, "NFe", [&](ImportacaoXml& m) { m.edt_Data = amanha; },
       "6380 - Operação não realizada! Data Entrada não pode ser superior a data atual.", Box},
      {"3.10: no emission date", G::V2, "CTe", [](ImportacaoXml& m) { m.edt_DataEmi = "//"; },
       "6380 - Operação não realizada! Data Emissão não pode ser superior a data atual ou Data Emissão não informada.",
       Box},
      {"3.10: no category", G::V2, "NFe", [](ImportacaoXml& m) { m.edt_CategoriaEntrada = 0; },
       "6380 - Operação não realizada! Categoria de Entrada deve ser informada.", Box},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    auto m = Modelo(c.g, c.tipo);
    c.prepara(*m);
    if (c.caixa == Pergunta) {
      // The script is in the order of appearance: the question first, then the box that reports
      // the refusal.
      messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrNo);
      messages->ExpectBox(c.texto, kInformacao);
    } else if (c.caixa == Falha) {
      messages->ExpectDlg(c.texto, ui::mtError, ui::mbOK);
    } else {
      messages->ExpectBox(c.texto, kInformacao);
    }
    // EAbort is the silent stop: the clerk has already read the reason, so nothing further is
    // shown, and VerifyDone confirms that the expected messages did appear.
    EXPECT_THROW(m->GravaNota(), ui::EAbort);
    messages->VerifyDone();
    EXPECT_FALSE(session->InTransaction());
    // Tested after each case rather than once at the end, so a row left behind is reported under
    // the case that wrote it.
    EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"), 0);
  }

  // The title of another supplier answered Yes goes on; a CT-e's authorised and closed documents pass.
  auto m = Modelo(G::V3);
  // The title keeps supplier 10 while the invoice now says 11, the same mismatch as in the table,
  // this time answered Yes.
  m->codFornecNf = 11;
  messages->ExpectDlg(kPergunta, ui::mtConfirmation, ui::mbYes | ui::mbNo, ui::mrYes);
  EXPECT_EQ(Erro(*m), "");
  messages->VerifyDone();
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"), 1);
}

// The header row of an NF-e of the 4.00 screen, column by column, with the received bytes stored
// inside the same transaction; then the same key refused with the intake's message.
TEST_F(ImportacaoXmlGravacao, TheFourHundredSaveWritesTheHeaderAndRefusesTheKeyNextTime) {
  auto m = Modelo(G::V3);
  EXPECT_EQ(Erro(*m), "");
  // No caller opened a transaction here, so the save started its own and must have ended it.
  EXPECT_FALSE(session->InTransaction());
  const double nota = m->SequencialNotaEntrada;
  EXPECT_GE(nota, 500000);
  EXPECT_EQ(Coluna("SEQUENCIAL_NOTA_ENTRADA").AsFloat(), nota);
  EXPECT_EQ(Coluna("CODIGO_FORNECEDOR").AsFloat(), 10);
  // An ordinary purchase fills the supplier and leaves the client null; a return does the
  // opposite.
  EXPECT_TRUE(Coluna("CODIGO_CLIENTE").IsNull());
  EXPECT_EQ(Coluna("NOTA_ENTRADA").AsFloat(), 6380);
  EXPECT_EQ(Coluna("SERIE").AsString(), "1");
  // Neither the model code "55" nor the "NFE" held in nEspecie is stored as the species, but this
  // spelling.
  EXPECT_EQ(Coluna("ESPECIE").AsString(), "NFe");
  EXPECT_EQ(Coluna("SITUACAO").AsString(), "A");
  EXPECT_EQ(Coluna("CONFERIDA").AsString(), "N");
  EXPECT_EQ(Coluna("ORIGEM").AsString(), "M");
  EXPECT_EQ(Coluna("IMPORTADA").AsFloat(), 1);
  EXPECT_EQ(Coluna("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat(), 8);
  EXPECT_EQ(Coluna("USUARIO").AsString(), UsuarioAtual());
  EXPECT_FALSE(Coluna("SENHA").IsNull());
  EXPECT_EQ(Coluna("VALOR_TOTAL").AsFloat(), 100);
  EXPECT_EQ(Coluna("TOTAL_PRODUTOS").AsFloat(), 95.5);
  EXPECT_EQ(Coluna("VALOR_SERVICO").AsFloat(), 0);
  EXPECT_EQ(Coluna("DESCONTOS").AsFloat(), 0);  // empty text
  EXPECT_EQ(Coluna("DESPESAS_ACESSORIAS").AsFloat(), 4.5);
  EXPECT_EQ(Coluna("VALOR_IPI").AsFloat(), 1.25);
  EXPECT_EQ(Coluna("FRETE").AsFloat(), 2.75);
  EXPECT_EQ(Coluna("SUBSTITUICAO_ICMS").AsFloat(), 0.1);
  EXPECT_EQ(Coluna("PESO_BRUTO").AsFloat(), 12.345);
  EXPECT_EQ(Coluna("PESO_LIQUIDO").AsFloat(), 0);
  EXPECT_EQ(Coluna("BASE_ICMS").AsFloat(), 0);
  EXPECT_EQ(Coluna("UF").AsString(), "MS");
  EXPECT_EQ(Coluna("PLACA_VEICULO").AsString(), "HTT1A23");
  // The id found for code '55', not the code.
  EXPECT_EQ(Coluna("ID_MODELO_DOCUMENTO_EFD").AsFloat(), 155);
  EXPECT_TRUE(Coluna("CODIGO_TIPO_LIGACAO").IsNull());
  EXPECT_TRUE(Coluna("ORIGEM_FRETE").IsNull());
  EXPECT_TRUE(Coluna("ID_CONTRATO").IsNull());
  EXPECT_EQ(Coluna("TIPO_FRETE").AsString(), "F");  // no transport group
  const std::string hoje = db::FormatDateTime("dd/mm/yyyy", db::NowLocal());
  // Dates are compared as formatted text, so a time of day in the column would not matter.
  EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", Coluna("DATA_ENTRADA").AsFloat()), hoje);
  EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", Coluna("DATA_LIVRO").AsFloat()), hoje);
  EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", Coluna("DATA_EMISSAO").AsFloat()), hoje);
  // The stored text must equal the received one character by character, spacing included.
  EXPECT_EQ(Coluna("ARQUIVO_XML").AsString(), m->XmlRecebido);

  // A second save of the same screen, and a new import of the document, are refused.
  const std::string recusa = "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
                             "Documento: 6380\rData de Entrada: " + hoje;
  // Both screens refuse with the same words; the 3.10 text has no document number in front here,
  // unlike its other refusals.
  for (G g : {G::V3, G::V2}) {
    auto outra = Modelo(g);
    messages->ExpectDlg(recusa, ui::mtError, ui::mbOK);
    EXPECT_THROW(outra->GravaNota(), ui::EAbort);
    messages->VerifyDone();
  }
  // The screen that made the save now finds the key as well.
  EXPECT_TRUE(m->NotaJaImportada());
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"), 1);
}

// The header's columns that depend on the document: species, freight payer, service value, the
// utilities' connection, the CT-e's towns, the transport mode, the contract and the party.
TEST_F(ImportacaoXmlGravacao, TheHeaderFollowsTheDocumentAndTheCategory) {
  const struct {
    const char* caso;
    G g;
    const char* tipo;
    std::function<void(ImportacaoXml&)> prepara;
    // Expected values are texts, numbers included, written with a decimal comma: an amount given
    // as "88.10" is expected as "88,1".
    std::vector<std::pair<const char*, std::string>> colunas;  // "" stands for null
  } casos[] = {
      // Not a service category: still the service's value, no products (else the header held nothing of it).
      {"a CT-e: freight paid by the company, model 57, its towns, its service", G::V3, "CTe",
       [](ImportacaoXml& m) {
         // The origin is a seeded town and gives 901. The destination matches no town: its column
         // stays null and the save still passes.
         m.cMunicipioOrigem = "5002704";
         m.cMunicipioDestino = "9999999";
         m.valorServico = "88.10";
       },
       {{"ESPECIE", "CTe"}, {"TIPO_FRETE", "C"}, {"ID_MODELO_DOCUMENTO_EFD", "157"}, {"ORIGEM_FRETE", "901"},
        {"DESTINO_FRETE", ""}, {"TOTAL_PRODUTOS", "0"}, {"VALOR_SERVICO", "88,1"}}},
      {"a CT-e of a service category keeps the service value", G::V3, "CTe",
       [](ImportacaoXml& m) {
         m.vCategoriaServico = 1;
         m.valorServico = "88.10";
         // Stored for a CT-e on the 4.00 screen; the 3.10 case below sets the same field and
         // expects null.
         m.vIdModalidadeTransporte = 2;
       },
       {{"TOTAL_PRODUTOS", "0"}, {"VALOR_SERVICO", "88,1"}, {"ID_MODALIDADE_TRANSPORTE", "2"}}},
      {"an NF-e of a service category", G::V3, "NFe", [](ImportacaoXml& m) { m.vCategoriaServico = 1; },
       {{"TOTAL_PRODUTOS", "0"}, {"VALOR_SERVICO", "95,5"}, {"ID_MODALIDADE_TRANSPORTE", ""}}},
      {"an electricity bill of model 06, another model letter", G::V3, "NFe",
       [](ImportacaoXml& m) {
         // Model 06 changes three things at once: the species becomes NF, the model id 106, and
         // the connection and voltage group come from the company's parameters.
         m.Especie = "06";
         // The test supplies the query's text and leaves its company parameter unbound; the
         // expected '02' and '07' are the seeded values of company 1.
         m.Q_ParametrosMateriais.SQL().SetText(
             "SELECT codigo_tipo_ligacao, codigo_grupo_tensao FROM TALVO_MAT.PARAMETRO_MATERIAIS"
             " WHERE codigo_empresa = :codigo_empresa");
       },
       {{"ESPECIE", "NF"}, {"ID_MODELO_DOCUMENTO_EFD", "106"}, {"CODIGO_TIPO_LIGACAO", "02"},
        {"CODIGO_GRUPO_TENSAO", "07"}}},
      {"an expense contract's instalment", G::V3, "NFe",
       [](ImportacaoXml& m) {
         m.contrato_despesa = 1;
         m.edtContrato = "77";
         m.edtDataVencimento = m.edt_Data;  // the due date may be the entry date
       },
       {{"ID_CONTRATO", "77"}}},
      {"a return: the client, no supplier", G::V3, "NFe",
       [this](ImportacaoXml& m) {
         Sql("INSERT INTO TALVO_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO)"
             " VALUES (10, 'Devolução de cliente', 1)");
         // Entity 103 has a client row and no supplier row. The import's supplier codes are still
         // 10, yet the header must take client 40 and leave the supplier null.
         m.IdEntidade = 103;
         m.edt_CategoriaEntrada = 10;
         m.q_CategoriaEntrada.SQL().SetText(
             "SELECT * FROM TALVO_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 10");
         // Opened after the insert above, as the query has to find the category marked as a
         // return.
         m.q_CategoriaEntrada.Open();
       },
       {{"CODIGO_CLIENTE", "40"}, {"CODIGO_FORNECEDOR", ""}}},
      {"3.10: a CT-e's service value, no products, no transport mode", G::V2, "CTe",
       [](ImportacaoXml& m) {
         m.valorServico = "88.10";
         m.vIdModalidadeTransporte = 2;
         m.cMunicipioDestino = "5003702";
       },
       {{"TOTAL_PRODUTOS", "0"}, {"VALOR_SERVICO", "88,1"}, {"TIPO_FRETE", "C"}, {"ID_MODALIDADE_TRANSPORTE", ""},
        {"DESTINO_FRETE", "902"}}},
      {"3.10: an NF-e", G::V2, "NFe", [](ImportacaoXml&) {},
       {{"TOTAL_PRODUTOS", "95,5"}, {"VALOR_SERVICO", "0"}, {"ESPECIE", "NFe"}, {"CODIGO_FORNECEDOR", "10"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Every case saves the same key. Without this the second case would be refused as already
    // imported, and Coluna could not tell the rows apart.
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA >= 500000");
    auto m = Modelo(c.g, c.tipo);
    c.prepara(*m);
    // Stops the whole test on an unexpected refusal, since the columns of a row that was not
    // written would say nothing.
    ASSERT_EQ(Erro(*m), "");
    for (const auto& [coluna, valor] : c.colunas) {
      const db::Value v = Coluna(coluna);
      // An empty expectation means null, and a stored empty text does not satisfy it.
      if (valor.empty()) EXPECT_TRUE(v.IsNull()) << coluna << " = " << v.AsString();
      else EXPECT_EQ(v.IsNumber() ? db::FloatToStr(v.AsFloat()) : v.AsString(), valor) << coluna;
    }
    // True for the contract case alone. Wrapping the literal in std::string compares the
    // characters; two plain char pointers would be compared by address.
    if (c.g == G::V3 && c.tipo == std::string("NFe") && m->contrato_despesa == 1) {
      EXPECT_EQ(db::FormatDateTime("dd/mm/yyyy", Coluna("VENCIMENTO_PARCELA").AsFloat()), m->edt_Data);
    }
  }
}

// Failures past the checks: each screen words them its own way and leaves nothing of the invoice. A
// check that has shown its box stops silently (the bare cancellation): the clerk sees one message.
TEST_F(ImportacaoXmlGravacao, AFailureInsideTheTransactionIsWordedAndLeavesNothing) {
  {
    SCOPED_TRACE("4.00: an unmarked line without its CFOP, after its box");
    auto m = Modelo(G::V3);
    Poe(*m, "CfopPara", "");
    messages->ExpectBox("Existe campo Para do CFOP que deve ser informado.", kInformacao);
    // The text of the bare cancellation: the box above has already told the reason, so no worded
    // error follows it.
    EXPECT_EQ(Erro(*m), "Operation aborted");
    messages->VerifyDone();
  }
  {
    SCOPED_TRACE("4.00: an entity without a supplier row");
    auto m = Modelo(G::V3);
    m->IdEntidade = 101;
    m->codFornecNf = 0;
    // The title still names supplier 10 while codFornecNf is now 0; with the title gone, the
    // question about a different supplier has nothing to compare and the entity check is reached.
    m->RxMTitulos.EmptyTable();
    EXPECT_EQ(Erro(*m),
              "Erro ao importar nota 6380 -  - Atenção! Para notas de entrada a entidade cadastrada deve ser um "
              "Fornecedor.");
    // The model started with supplier 10, so the failed lookup has cleared it rather than kept the
    // old code.
    EXPECT_EQ(m->codFornec, 0);
  }
  {
    SCOPED_TRACE("4.00: an inactive supplier");
    auto m = Modelo(G::V3);
    m->IdEntidade = 102;
    m->RxMTitulos.EmptyTable();
    EXPECT_EQ(Erro(*m),
              "Erro ao importar nota 6380 -  - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
              "Cadastro de Entidades!");
  }
  {
    SCOPED_TRACE("4.00: a storage-shipment invoice missing where the category asks for it");
    auto m = Modelo(G::V3);
    m->vRealizaApontamentoRetornoNotaRemessa = 1;
    messages->ExpectBox("Existe campo Nota Remessa que deve ser informado.", kInformacao);
    EXPECT_EQ(Erro(*m), "Operation aborted");
    messages->VerifyDone();
  }
  {
    SCOPED_TRACE("3.10: a CFOP of three digits");
    auto m = Modelo(G::V2);
    // One digit short of a CFOP. The message quotes the value as typed, and this check uses a
    // warning dialog instead of the plain box.
    Poe(*m, "CfopPara", "110");
    messages->ExpectDlg("6380 - O Campo CFOP Para 110 não pode ser menor que 4 dígitos.", ui::mtWarning, ui::mbOK);
    EXPECT_EQ(Erro(*m), "Operation aborted");
    messages->VerifyDone();
  }
  {
    SCOPED_TRACE("3.10: a CT-e without its service value fails at the header row");
    auto m = Modelo(G::V2, "CTe");
    m->valorServico = "";
    const std::string erro = Erro(*m);
    // Just the opening words are fixed by the screen. What follows comes from the failure itself,
    // so the next line asks only that there is something after them.
    EXPECT_EQ(erro.rfind("Importação não realizada!\r\r", 0), 0u) << erro;
    EXPECT_GT(erro.size(), std::string("Importação não realizada!\r\r").size());
  }
  {
    SCOPED_TRACE("3.10: the hand-over to the forms fails after the header and the XML were written");
    auto m = Modelo(G::V2);
    std::vector<bool> aguarde;
    // Records each switch of the waiting panel. The callback is optional: the other imports leave
    // it unset and still save.
    m->MostraAguarde = [&](bool v) { aguarde.push_back(v); };
    formularios.falha = true;
    EXPECT_EQ(Erro(*m), "Importação não realizada!\r\rLista indisponível");
    // Exactly one showing and one hiding, in that order, although the save threw in between.
    EXPECT_EQ(aguarde, (std::vector<bool>{true, false}));  // the panel goes away whatever happens
    // The number of the undone invoice is not left on the screen, where it would point at a row
    // that does not exist.
    EXPECT_EQ(m->SequencialNotaEntrada, 0);
    formularios.falha = false;
  }
  EXPECT_FALSE(session->InTransaction());
  // Covers all the blocks above at once: each used the same key, and none may have left its row.
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"), 0);

  // Corrected, the same screen saves.
  auto m = Modelo(G::V2);
  // This document has the key of all the failed ones. It passes only because they left nothing
  // that the check for a repeated key could find.
  EXPECT_EQ(Erro(*m), "");
  // The whole list is compared, so it shows the order, positioning first and marking second, and
  // also that the failed saves added nothing.
  EXPECT_EQ(formularios.chamadas, (std::vector<std::string>{"PosicionaLista " + db::FloatToStr(m->SequencialNotaEntrada),
                                                            "MarcaNotaImportada " +
                                                                db::FloatToStr(m->SequencialNotaEntrada)}));
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"), 1);
}

// The item lines are tested by material, whatever order the grid shows them in: the first refusal
// is that of the lowest material's line; a marked line of it with nothing mapped passes.
TEST_F(ImportacaoXmlGravacao, TheLinesAreTestedByMaterial) {
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "4.00" : "3.10");
    auto m = Modelo(g);
    // The first line in the grid gets the highest material and its own defect, a missing CFOP. If
    // the lines were tested in grid order, that refusal would come first and the script would
    // fail.
    Poe(*m, "ProdutoPara", "30");
    Poe(*m, "CfopPara", "");
    {
      // The guard ends with this block, so the table is back to normal when the save below runs.
      const SemEventos sem(m->RxMemoryData);
      db::MemTable& t = m->RxMemoryData;
      // The marked line goes in before the unmarked one. Neither has an ICMS, so the same gap is
      // accepted on the first and refused on the second.
      for (const char* marcada : {"True", "False"}) {
        t.Append();
        t.FieldByName("ProdutoPara").SetAsString("20");
        t.FieldByName("CfopPara").SetAsString("1102");
        t.FieldByName("AgruparMaterial").SetAsString(marcada);
        t.FieldByName("QuantidadeConvertida").SetAsFloat(1);
        t.Post();
      }
    }
    // Line 3 (material 20, not marked) has no ICMS; line 2 (marked) is passed over; line 1
    // (material 30) has no CFOP.
    const std::string texto = "Existe campo Para do ICMS que deve ser informado.";
    // Same wording on both screens; 3.10 puts the document number in front and uses a different
    // title.
    messages->ExpectBox(g == G::V3 ? texto : "6380 - " + texto, g == G::V3 ? kInformacao : "Informação");
    EXPECT_NE(Erro(*m), "");
    messages->VerifyDone();
  }
  EXPECT_EQ(Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"), 0);
}

// Inside a transaction the caller opened, the save works under a savepoint: it commits nothing of
// the caller's, a failure undoes only the save, and the caller's rollback takes the invoice too.
TEST_F(ImportacaoXmlGravacao, InsideACallersTransactionTheCallerDecides) {
  // The two counts split the table by number: 6390 is the caller's own row, and the import's
  // numbers begin at 500000.
  const auto doChamador = [this] { return Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA = 6390"); };
  const auto daImportacao = [this] { return Conta("TALVO_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA >= 500000"); };
  for (G g : {G::V3, G::V2}) {
    SCOPED_TRACE(g == G::V3 ? "4.00" : "3.10");
    // A success: still the caller's transaction, which the caller rolls back.
    session->StartTransaction();
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (6390, 1)");
    auto m = Modelo(g);
    EXPECT_EQ(Erro(*m), "");
    // The save has passed and yet the transaction is open: it ended its own savepoint, not the
    // caller's work.
    EXPECT_TRUE(session->InTransaction());
    // The invoice can already be read in this session before any commit.
    EXPECT_EQ(daImportacao(), 1);
    // Takes back both rows. It also frees the key, without which the next import would be refused
    // as repeated.
    session->Rollback();
    EXPECT_EQ(doChamador(), 0);
    EXPECT_EQ(daImportacao(), 0);

    // A failure: the caller's row stays pending and the caller commits it alone.
    session->StartTransaction();
    Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (6390, 1)");
    auto falha = Modelo(g);
    falha->IdEntidade = 102;  // inactive
    falha->RxMTitulos.EmptyTable();
    // On 3.10 the reason appears in a dialog, whose text ends in a blank that must match. On 4.00
    // no dialog is expected, as the reason travels in the error.
    if (g == G::V2)
      messages->ExpectDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
                          "Entidades! ",
                          ui::mtError, ui::mbOK);
    EXPECT_NE(Erro(*falha), "");
    messages->VerifyDone();
    EXPECT_TRUE(session->InTransaction());
    // The failed save went back to its savepoint and no further, so the row written before it is
    // still there.
    EXPECT_EQ(doChamador(), 1);
    // The commit also shows that the failure left the caller's transaction usable.
    session->Commit();
    EXPECT_EQ(doChamador(), 1);
    EXPECT_EQ(daImportacao(), 0);
    // This row was committed, so it would clash with the same number in the next round and spoil
    // the counts.
    Sql("DELETE FROM TALVO_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 6390");
  }

  // A failure past the header row inside the caller's transaction: only the save is undone.
  session->StartTransaction();
  Sql("INSERT INTO TALVO_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES (6390, 1)");
  auto m = Modelo(G::V2);
  // The list's positioning comes after the header row has been written, so this failure has
  // something to undo, unlike a refusal by the early checks.
  formularios.falha = true;
  EXPECT_EQ(Erro(*m), "Importação não realizada!\r\rLista indisponível");
  formularios.falha = false;
  EXPECT_TRUE(session->InTransaction());
  // The header row was there when the positioning failed; the return to the savepoint removed it
  // and kept the caller's row.
  EXPECT_EQ(daImportacao(), 0);
  EXPECT_EQ(doChamador(), 1);
  session->Rollback();
  EXPECT_EQ(doChamador(), 0);
}

}  // namespace
