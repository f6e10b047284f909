// The clients' expedition files: the value formats, each kind of file over the
// same two boxes of an invoice, the run over a selection (layout checks,
// addresses, template, refused field names) and the e-mail queued with the
// file attached, also from "Reenvia Email" on the load-list page of both managers.
#include <gtest/gtest.h>

#include <filesystem>

#include "edoc/U_NFeTexto.h"
#include "edoc/U_eDoc_ArquivoExpedicao.h"
#include "edoc/tests/NFeEventosTestSupport.h"
#include "platform/db/DelphiDate.h"

namespace edoc::test {
namespace {

// Gives each test client 7 as entity 70, two products, an e-mail template and note 101 with two
// boxes. Layouts, addresses and the client's choice of layout are left to the tests, since those
// are what they vary.
class ArquivoExpedicaoTeste : public EventosNFeTeste {
protected:
  void SetUp() override {
    // The base set-up goes first: client 7 and the company's parameters are updated below, not
    // inserted, so their rows must already exist.
    EventosNFeTeste::SetUp();
    // The two descriptions hold the characters the file kinds must handle: ";" in this one, quotes
    // and "|" in the next.
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (10, '101', "
        "'Picanha; Maturada')");
    Sql("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (11, '102', "
        "'Costela \"Janela\"|Premium')");
    Sql("UPDATE TALVO_FIN.CLIENTE SET ID_ENTIDADE = 70, CGC = '99888777000166' WHERE CODIGO_CLIENTE = 7");
    Sql("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
        "VALUES (7, 'ARQUIVO EXPEDIÇÃO', 'expedicao@frigorifico.test')");
    // The order placeholder is written in two letter cases on purpose: the queued subject and
    // message are both expected to have it replaced.
    Sql("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (70, 7, "
        "'Expedição do pedido <Numero_Pedido>', 'Segue o arquivo da expedição do pedido <NUMERO_PEDIDO>.')");
    Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 70 WHERE CODIGO_EMPRESA = 1");
    NotaComCaixas(101, 7001);
  }

  // A note of load list 10 for entity 70 with two boxes read at expedition.
  void NotaComCaixas(int id, int numero) {
    Nota(id, 10, numero, "A");
    Sql("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = 70 WHERE ID_NOTA_FISCAL = :id", {{"id", id}});
    // Keys are derived from the note's id so that several notes can coexist: note 101 has item
    // 1010 and boxes 1011 and 1012.
    Sql("INSERT INTO TALVO_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO) "
        "VALUES (:i, :id, 10)",
        {{"i", id * 10}, {"id", id}});
    const double producao = db::EncodeDate(2026, 12, 16);
    // The time is the fraction of a day added to the date: 14:30:05 is 52205 seconds, about 0.604.
    const double movimento = producao + (14 * 3600 + 30 * 60 + 5) / 86400.0;
    // The complete box: net weight 3.5 and packing 0.25 give the gross 3.75 expected in the files.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "ID_LOTE, NUMERO_CAIXA, QUANTIDADE, PESO, PESO_EMBALAGEM, DATA_PRODUCAO, DATA_MOVIMENTACAO, "
        "ID_ITEM_SAIDA_PRODUTO) VALUES (:l, 1, 10, 'L1', 'CX0001', 42, 3.5, 0.25, :p, :m, :i)",
        {{"l", id * 10 + 1}, {"p", producao}, {"m", movimento}, {"i", id * 10}});
    // The second box leaves weights and dates null, to show how each file kind writes a missing
    // value. It hangs on the same invoice item as the first but has product 11, so the description
    // expected for it is the box's product, not the item's.
    Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "ID_LOTE, NUMERO_CAIXA, QUANTIDADE, ID_ITEM_SAIDA_PRODUTO) VALUES (:l, 1, 11, 'L2', 'CX0002', 2, :i)",
        {{"l", id * 10 + 2}, {"i", id * 10}});
  }

  // Layout `id` of kind `formato` with its fields (column, format) in order.
  void Layout(int id, const std::string& formato, const std::vector<std::pair<std::string, std::string>>& campos,
              int ativo = 1, int expedicao = 1) {
    // A layout is made for either expedition or reception: `expedicao` 1 stores RECEPCAO 0, and
    // the reverse.
    Sql("INSERT INTO TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, "
        "ATIVO, FORMATO) VALUES (:id, 'EDI', :e, :r, :a, :f)",
        {{"id", id}, {"e", expedicao}, {"r", 1 - expedicao}, {"a", ativo}, {"f", formato}});
    int ordem = 0;
    for (const auto& [campo, f] : campos) {
      ++ordem;
      // The field's key is built from layout and position, so field 2 of layout 1 is 102.
      // Positions start at 1, like those named in the error messages.
      Sql("INSERT INTO TALVO_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, "
          "FORMATO, ORDEM) VALUES (:k, :id, :c, :f, :o)",
          {{"k", id * 100 + ordem}, {"id", id}, {"c", campo}, {"f", f}, {"o", ordem}});
    }
  }
  // Points client 7 at the layout and sets whether the client wants the file by e-mail; the two
  // are independent, so a layout can be set with sending switched off.
  void Cliente(int layout, int enviar = 1) {
    Sql("UPDATE TALVO_FIN.CLIENTE SET ID_LAYOUT_ARQUIVO_EXP_REC = :l, ENVIAR_ARQUIVO_EXPEDICAO_EMAIL = :e "
        "WHERE CODIGO_CLIENTE = 7",
        {{"l", layout}, {"e", enviar}});
  }
  // The run writes to addresses of type "FA"; another type, such as "CO", serves to show that it
  // is left out.
  void Email(int id, const std::string& tipo, const std::string& email) {
    Sql("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (:k, 70, :t, :e)",
        {{"k", id}, {"t", tipo}, {"e", email}});
  }

  // The file of layout `id` for note 101.
  std::string Conteudo(int layout) {
    // Builds the content directly, without addresses, template or log. `atual` goes through both
    // steps, as they record in it the field being handled.
    const auto campos = CamposLayoutExpedicao(layout);
    std::string atual;
    db::Query dados(&DataModule_Library->Database1);
    dados.SQL().SetText(SqlDadosLayoutExpedicao(campos, atual));
    dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(101);
    dados.Open();
    return ConteudoArquivoExpedicao(dados, FormatoLayoutArquivo(layout), campos, atual);
  }

  // A run over the notes of `ids` as the load-list page hands them over; the log, one line each.
  std::string Executa(const std::vector<int>& ids = {101}) {
    std::string lista;
    // The ids are joined for the IN list, {101, 102} as "101,102". An empty `ids` would leave "IN
    // ()", which is not valid SQL.
    for (int id : ids) lista += (lista.empty() ? "" : ",") + std::to_string(id);
    db::Query selecao(&DataModule_Library->Database1);
    // The order number is made 4000 above the note's id, so 4101 in an e-mail proves that the
    // order was used and not note 101.
    selecao.SQL().SetText(
        "SELECT ID_NOTA_FISCAL, ID_ENTIDADE_DEST, NOME_DEST, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SITUACAO, "
        "ID_NOTA_FISCAL + 4000 SEQUENCIAL_PEDIDO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL IN (" + lista +
        ") ORDER BY ID_NOTA_FISCAL");
    selecao.Open();
    std::string log;
    // Red lines get a "[red] " mark, so one comparison of the log checks both text and colour.
    ArquivoExpedicao execucao([&](const std::string& t, int cor) { log += (cor == clLogVermelho ? "[red] " : "") + t + "\n"; },
                              pasta_.string() + "/");
    execucao.EnviaArquivoExpedicao(selecao);
    return log;
  }

  // Must run before Executa: with `pasta_` still empty the run would be given "/" as its folder.
  // The folder lies under the fixture's own directory, so a test can check that nothing is left in
  // it.
  void SetUpPasta() {
    pasta_ = dir_ / "temp";
    std::filesystem::create_directories(pasta_);
  }

  std::filesystem::path pasta_;
};

// --- value formats -------------------------------------------------------------------------------

TEST_F(ArquivoExpedicaoTeste, NumbersDatesAndPaddingFollowTheFieldsFormat) {
  struct Caso {
    const char* formato;
    double valor;
    const char* esperado;
  };
  // Zeros in the format fill up to the width while nines do not: 42 under "000000" is "000042",
  // but 7 under "999999" is "7". The decimal sign follows the format, and an empty format gives an
  // empty text.
  for (const Caso& c : {Caso{"000000", 42, "000042"}, Caso{"9990,00", 3.5, "3,50"}, Caso{"9990.00", 3.5, "3.50"},
                        Caso{"FM9990,000", 10.5, "10,500"}, Caso{"999999", 7, "7"}, Caso{"", 7, ""}}) {
    SCOPED_TRACE(c.formato);
    EXPECT_EQ(FormataNumeroBanco(c.formato, db::Value(c.valor)), c.esperado);
  }
  // A null number gives an empty text here; the single blank seen in fixed-width files is added
  // elsewhere.
  EXPECT_EQ(FormataNumeroBanco("9990,00", db::Value()), "");
  EXPECT_EQ(FormataDataBanco("16/12/2026 14:30:05", "YYYYMMDDHH24MI"), "202612161430");
  // Commas in a date format come out as points.
  EXPECT_EQ(FormataDataBanco("16/12/2026 14:30:05", "DD,MM,YYYY"), "16.12.2026");
  EXPECT_EQ(FormataDataBanco("", "YYYYMMDD"), "");
  EXPECT_EQ(CompletaTextoLayout("XXXXXXXXXX", "abc"), "abc       ");
  // The mask's length sets the width: shorter texts are filled with blanks on the right and longer
  // ones cut.
  EXPECT_EQ(CompletaTextoLayout("XXXXXXXXXX", "abcdefghijkl"), "abcdefghij");
  EXPECT_EQ(CompletaTextoLayout("XXXX", ""), "    ");
  // The width counts characters, not bytes: "Açã" is three characters but five bytes in UTF-8, so
  // cutting by bytes would split a letter.
  EXPECT_EQ(CompletaTextoLayout("XXX", "Ação!"), "Açã");
}

// --- the files -----------------------------------------------------------------------------------

TEST_F(ArquivoExpedicaoTeste, EachKindOfFileOverTheSameTwoBoxes) {
  struct Caso {
    const char* nome;
    const char* formato;
    std::vector<std::pair<std::string, std::string>> campos;
    std::string esperado;
  };
  // Each kind is run over both boxes, so the second line of a text file shows its treatment of
  // nulls. In the fixed-width case it reads "CX0002" filled to 10, the description cut to 10,
  // "000002", one blank for the null weight, nothing for the null date, then the masked CNPJ.
  const std::vector<Caso> casos = {
      {"fixed width: padded and cut texts, zero-filled and decimal-comma numbers, a null number as one blank, "
       "a date rewritten, an edit mask",
       "F",
       {{"NUMERO_CAIXA", "XXXXXXXXXX"},
        {"DESCRICAO_PRODUTO", "XXXXXXXXXX"},
        {"QUANTIDADE", "000000"},
        {"PESO_LIQUIDO", "9990,00"},
        {"PRODUCAO_CAIXA", "yyyymmdd"},
        {"CNPJ_EMITENTE", "!99.999.999/9999-99;0; "}},
       "CX0001    Picanha; M0000423,502026121611.222.333/0001-81\r\n"
       "CX0002    Costela \"J000002 11.222.333/0001-81\r\n"},
      {"\";\": the first field by the fixed-width rule, a fixed text and a value lose their \";\", a time "
       "with its mask, a null number left empty",
       "P",
       {{"PRODUCAO_CAIXA", "yyyymmdd"},
        {"NUMERO_CAIXA", "XXXXXXXXXX"},
        {"TEXTO_FIXO_1", "A;B"},
        {"DESCRICAO_PRODUTO", ""},
        {"PESO_BRUTO", "9990,00"},
        {"HORA_EXPEDICAO", "DD/MM/YYYY HH24:MI"}},
       "20261216;CX0001;A B;Picanha  Maturada;3,75;16/12/2026 14:30\r\n"
       ";CX0002;A B;Costela \"Janela\"|Premium;;\r\n"},
      {"\"|\": the same with \"|\" inside the values blanked",
       "I",
       {{"PRODUCAO_CAIXA", "yyyymmdd"}, {"TEXTO_FIXO_1", "A|B"}, {"DESCRICAO_PRODUTO", ""}, {"ZEROS", "000"}},
       "20261216|A B|Picanha; Maturada|000\r\n"
       "|A B|Costela \"Janela\" Premium|000\r\n"},
      {"\",\": no date step on the first field, decimal points after it",
       "T",
       {{"PRODUCAO_CAIXA", "yyyymmdd"},
        {"PESO_LIQUIDO", "9990,00"},
        {"PRODUCAO_CAIXA", "yyyymmdd"},
        {"ZEROS", "0000"},
        {"DESCRICAO_PRODUTO", ""}},
       "16/12/2026,3.50,20261216,0000,Picanha; Maturada\r\n"
       ",,,0000,Costela \"Janela\"|Premium\r\n"},
      {"CSV: the captions, values with \";\" or quotes quoted, quotes doubled",
       "E",
       {{"DESCRICAO_PRODUTO", "XXXXXXXXXXXXXXXXXXXXXXXXX"}, {"PESO_LIQUIDO", "9990,00"}, {"PRODUCAO_CAIXA", "dd/mm/yyyy"}},
       "Descrição do Produto;Peso Líquido;Data de Produção\r\n"
       "\"Picanha; Maturada\";3,50;16/12/2026\r\n"
       "\"Costela \"\"Janela\"\"|Premium\";;\r\n"},
      {"JSON: the captions as keys in layout order, raw numbers, null numbers, dates rewritten, fixed texts",
       "J",
       {{"NUMERO_CAIXA", ""},
        {"PESO_LIQUIDO", "9990,00"},
        {"PRODUCAO_CAIXA", "yyyymmdd"},
        {"TEXTO_FIXO_1", "EDI"},
        {"DESCRICAO_PRODUTO", ""}},
       "[{\"N\\u00famero da Caixa\":\"CX0001\",\"Peso L\\u00edquido\":3.5,\"Data de Produ\\u00e7\\u00e3o\":\"20261216\","
       "\"Texto Fixo 1\":\"EDI\",\"Descri\\u00e7\\u00e3o do Produto\":\"Picanha; Maturada\"},"
       "{\"N\\u00famero da Caixa\":\"CX0002\",\"Peso L\\u00edquido\":null,\"Data de Produ\\u00e7\\u00e3o\":\"\","
       "\"Texto Fixo 1\":\"EDI\",\"Descri\\u00e7\\u00e3o do Produto\":\"Costela \\\"Janela\\\"|Premium\"}]"},
      {"an unknown kind writes nothing", "X", {{"NUMERO_CAIXA", ""}}, ""},
  };
  // The first case gets layout 11 and the rest follow. The layouts are not removed between cases,
  // so each needs its own id.
  int layout = 10;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Layout(++layout, c.formato, c.campos);
    EXPECT_EQ(Conteudo(layout), c.esperado);
  }
  EXPECT_EQ(ExtensaoArquivoExpedicao("E"), ".csv");
  EXPECT_EQ(ExtensaoArquivoExpedicao("J"), ".json");
  // A layout that does not exist gives an empty kind, not an error.
  EXPECT_EQ(FormatoLayoutArquivo(999), "");
}

TEST_F(ArquivoExpedicaoTeste, OnlyColumnsOfTheDataViewMakeTheDataQuery) {
  std::string atual;
  const std::string sql =
      SqlDadosLayoutExpedicao({{"numero_caixa", "Número da Caixa", ""}, {"PESO_LIQUIDO", "Peso Líquido", ""}}, atual);
  // The lower-case name is accepted and written in upper case between quotes, which shows that the
  // match ignores letter case.
  EXPECT_NE(sql.find("SELECT TMP.\"NUMERO_CAIXA\", TMP.\"PESO_LIQUIDO\" FROM"), std::string::npos) << sql;
  // Field names become part of the SQL text, so a name must be refused unless it is a column of
  // the data view. The three are a column of the note that the view lacks, a fragment of SQL, and
  // a name that closes the quote early.
  for (const char* campo : {"NOME_DEST", "1 FROM DUAL --", "NUMERO_CAIXA\" FROM TALVO.CLAUSULA_IN --"}) {
    SCOPED_TRACE(campo);
    // Cleared so that the value checked below can only come from this call.
    atual.clear();
    EXPECT_THROW(SqlDadosLayoutExpedicao({{"NUMERO_CAIXA", "Número da Caixa", ""}, {campo, campo, ""}}, atual),
                 std::runtime_error);
    // The refused field is reported by its position, counted from 1, and its name; the field
    // before it is valid, so the position is 2.
    EXPECT_EQ(atual, std::string("2 - ") + campo);
  }
}

TEST_F(ArquivoExpedicaoTeste, ABoxBillingDidNotLinkToAnItemIsItsOrdersInvoices) {
  // The box has no ID_ITEM_SAIDA_PRODUTO, so its order number, 101, is what ties it to the note.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
      "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE) VALUES (5000, 1, 101, 10, 'CX0003', 1)");
  // Another order's loose box stays out.
  Sql("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
      "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE) VALUES (5001, 1, 999, 10, 'CX0999', 1)");
  // The mask has as many characters as the box numbers, so padding and cutting play no part in the
  // result.
  Layout(1, "I", {{"NUMERO_CAIXA", "XXXXXX"}});
  EXPECT_EQ(Conteudo(1), "CX0001\r\nCX0002\r\nCX0003\r\n");
}

// --- the run -------------------------------------------------------------------------------------

TEST_F(ArquivoExpedicaoTeste, TheFileIsQueuedWithEachBillingAddressAndThenRemoved) {
  SetUpPasta();
  Layout(1, "P", {{"NUMERO_CAIXA", "XXXXXXXXXX"}, {"DESCRICAO_PRODUTO", ""}, {"PESO_LIQUIDO", "9990,00"}});
  Cliente(1);
  // Two billing addresses and one of another type: two notifications are expected, one per "FA"
  // address.
  Email(1, "FA", "compras@mercado.test");
  Email(2, "FA", "fiscal@mercado.test");
  Email(3, "CO", "cobranca@mercado.test");
  const std::string log = Executa();
  EXPECT_EQ(log,
            "Configurando Layout Da Expedição para envio de email...\n"
            "Carregando parâmetros...\n"
            "Envio de email com o Layout da Expedição finalizado.\n");
  db::Query q(&DataModule_Library->Database1);
  // The join drops a notification without an attachment, so a missing file would show up as a
  // missing address in `destinos`.
  q.SQL().SetText(
      "SELECT N.ID_PROCESSO_NOTIFICACAO, N.TIPO, N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, N.ENVIADO, "
      "N.TABELA, N.CHAVE, N.CODIGO_EMPRESA, N.USUARIO_CRIACAO, "
      "CASE WHEN N.DATA_CRIACAO = TRUNC(SYSDATE) THEN 1 ELSE 0 END HOJE, A.NOME_ARQUIVO, A.ANEXO "
      "FROM TALVO.NOTIFICACAO N JOIN TALVO.NOTIFICACAO_ANEXO A ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO "
      "ORDER BY N.ID_NOTIFICACAO");
  q.Open();
  std::vector<std::string> destinos;
  for (q.First(); !q.Eof(); q.Next()) {
    destinos.push_back(q.FieldByName("DESTINATARIO").AsString());
    EXPECT_EQ(q.FieldByName("ID_PROCESSO_NOTIFICACAO").AsInteger(), 7);
    EXPECT_EQ(q.FieldByName("TIPO").AsString(), "E");
    EXPECT_EQ(q.FieldByName("REMETENTE").AsString(), "expedicao@frigorifico.test");
    // 4101 is the order number of the selection, 101 + 4000, put in place of the template's
    // placeholder.
    EXPECT_EQ(q.FieldByName("ASSUNTO").AsString(), "Expedição do pedido 4101");
    EXPECT_EQ(q.FieldByName("MENSAGEM").AsString(), "Segue o arquivo da expedição do pedido 4101.");
    EXPECT_EQ(q.FieldByName("ENVIADO").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("TABELA").AsString(), "TALVO_NFE.NOTA_FISCAL");
    EXPECT_EQ(q.FieldByName("CHAVE").AsString(), "101");
    EXPECT_EQ(q.FieldByName("CODIGO_EMPRESA").AsInteger(), 1);
    EXPECT_EQ(q.FieldByName("USUARIO_CRIACAO").AsString(), "FATURISTA");
    EXPECT_EQ(q.FieldByName("HOJE").AsInteger(), 1);
    // The name carries the document number 7001, not the note's id 101, and a layout of kind "P"
    // gets ".txt".
    EXPECT_EQ(q.FieldByName("NOME_ARQUIVO").AsString(), "EXPEDICAO_NF7001.txt");
    const std::string anexo = q.FieldByName("ANEXO").AsString();
    // The attachment is held in Windows-1252. The ";" inside the first description became a blank,
    // hence the two spaces, and the null weight leaves the second line ending in ";".
    EXPECT_EQ(anexo, nfetexto::ParaWindows1252("CX0001;Picanha  Maturada;3,50\r\nCX0002;Costela \"Janela\"|Premium;\r\n"));
  }
  EXPECT_EQ(destinos, (std::vector<std::string>{"compras@mercado.test", "fiscal@mercado.test"}));
  // The file on disk is only a step towards the attachment and must be gone once it is queued.
  EXPECT_FALSE(std::filesystem::exists(pasta_ / "EXPEDICAO_NF7001.txt"));
}

TEST_F(ArquivoExpedicaoTeste, WhatStopsAnInvoicesFileIsLoggedInRed) {
  SetUpPasta();
  struct Caso {
    const char* nome;
    // Runs in the loop just before the case's run, not when the table is built, so the cases can
    // all reuse layout 1 and address 1.
    std::function<void()> prepara;
    std::string log;
  };
  // The two lines logged once the layout and the client's wish have passed. Cases stopped earlier
  // are expected without them, which fixes the order of the checks.
  const std::string inicio = "Configurando Layout Da Expedição para envio de email...\nCarregando parâmetros...\n";
  const std::vector<Caso> casos = {
      {"an inactive layout, even when the client does not ask for the file",
       [&] {
         // Both the layout and the sending are switched off; the red line expected shows that the
         // layout is checked before the client's wish.
         Layout(1, "P", {{"NUMERO_CAIXA", ""}}, 0);
         Cliente(1, 0);
       },
       "[red] Arquivo Expedição não enviado porque o Layout 1 parametrizado nas Preferências do Cliente 70 não está "
       "Ativo.\n"},
      {"a reception layout",
       [&] {
         Layout(1, "P", {{"NUMERO_CAIXA", ""}}, 1, 0);
         Cliente(1);
       },
       "[red] Arquivo Expedição não enviado porque o Layout 1 parametrizado nas Preferências do Cliente 70 não é do "
       "tipo Expedição.\n"},
      {"a client that does not ask for the file", [&] {
         Layout(1, "P", {{"NUMERO_CAIXA", ""}});
         // Not wanting the file is no error: the run ends without logging a line.
         Cliente(1, 0);
       },
       ""},
      {"no billing address",
       [&] {
         Layout(1, "P", {{"NUMERO_CAIXA", ""}});
         Cliente(1);
         // An address exists but is not of type "FA", so the client counts as having none for this
         // file.
         Email(3, "CO", "cobranca@mercado.test");
       },
       inicio + "[red] Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento do "
                "documento 7001!\n"},
      {"no template in the company's parameters",
       [&] {
         Layout(1, "P", {{"NUMERO_CAIXA", ""}});
         Cliente(1);
         Email(1, "FA", "compras@mercado.test");
         // Empties the template for all companies; the end of the loop puts it back for the later
         // cases.
         Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = NULL");
       },
       inicio + "[red] Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo Expedição!\n"},
      {"a field that is no column of the data view",
       [&] {
         // The second field exists in the note but not in the data view, so the message names
         // position 2.
         Layout(1, "P", {{"NUMERO_CAIXA", ""}, {"NOME_DEST", ""}});
         Cliente(1);
         Email(1, "FA", "compras@mercado.test");
       },
       inicio + "[red] Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout "
                "configurado possui o campo 2 - NOME_DEST com problema de formato. Por favor, verifique o Cadastro "
                "de Layout de Arquivo Expedição/Recepção! O campo \"NOME_DEST\" não é uma coluna dos dados da "
                "Expedição.\n"},
      {"a value the number format cannot read",
       [&] {
         // A number mask on a text column: "CX0001" cannot be read as a number. The log is left
         // empty here because the loop checks this case by the start of its message.
         Layout(1, "F", {{"NUMERO_CAIXA", "000000"}});
         Cliente(1);
         Email(1, "FA", "compras@mercado.test");
       },
       ""},
      {"no boxes read for the invoice",
       [&] {
         Layout(1, "P", {{"NUMERO_CAIXA", ""}});
         Cliente(1);
         Email(1, "FA", "compras@mercado.test");
         // The boxes are not put back afterwards, so this case has to stay last: a case after it
         // would find no data.
         Sql("DELETE FROM TALVO_VEN.ITEM_PEDIDO_LOTE");
       },
       inicio + "Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora "
                "para envio do Arquivo por E-mail!\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    const std::string log = Executa();
    // Chosen by the case's name, so renaming the case means changing this too. rfind from position
    // 0 returns 0 only when the log begins with the text; the detail after it is not compared.
    if (std::string(c.nome) == "a value the number format cannot read")
      EXPECT_EQ(log.rfind(inicio + "[red] Este cliente está configurado para enviar arquivo da Expedição por e-mail e o "
                                   "Layout configurado possui o campo 1 - Número da Caixa com problema de formato.",
                          0),
                0u)
          << log;
    else
      EXPECT_EQ(log, c.log);
    // Whatever the reason for stopping, nothing may be queued and no file may stay in the folder.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TALVO.NOTIFICACAO"), 0);
    EXPECT_TRUE(std::filesystem::is_empty(pasta_));
    // Removes the case's rows so that the next can insert the same keys. The client needs no
    // reset, as every case calls Cliente again.
    Sql("DELETE FROM TALVO_VEN.LAYOUT_EXP_REC_CAMPOS");
    Sql("DELETE FROM TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC");
    Sql("DELETE FROM TALVO_VEN.ENTIDADE_EMAIL");
    Sql("UPDATE TALVO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 70");
  }
}

// --- from the load-list page -----------------------------------------------------------------------

TEST_F(ArquivoExpedicaoTeste, ReenviaEmailOnTheLoadListPageQueuesTheFileOnBothManagers) {
  // The screens write the file in the temporary folder: this test's own, so a test running
  // beside it that writes a file of the same name cannot take it away.
  SetUpPasta();
  // Read before it is replaced below, so that the old value can be restored.
  const QByteArray tmpdir = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(pasta_.string()));
  // Restores the variable in its destructor, so also when an assertion or exception leaves the
  // test early. A null value means that the variable was not set, and it is then removed rather
  // than set to an empty text.
  struct Volta {
    QByteArray valor;
    ~Volta() { valor.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", valor); }
  } volta{tmpdir};
  for (Tela t : {Tela::Nativa, Tela::Servico}) {
    SCOPED_TRACE(NomeTela(t));
    UsaTela(t);
    // Both screens work on the same database within this test: rows left by the first would
    // collide with the inserts below and could satisfy the checks in place of the second.
    Sql("DELETE FROM TALVO.NOTIFICACAO_ANEXO");
    Sql("DELETE FROM TALVO.NOTIFICACAO");
    Sql("DELETE FROM TALVO.CLAUSULA_IN");
    Sql("DELETE FROM TALVO_VEN.LAYOUT_EXP_REC_CAMPOS");
    Sql("DELETE FROM TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC");
    Sql("DELETE FROM TALVO_VEN.ENTIDADE_EMAIL");
    // Kind "E" writes a caption line and gets the extension ".csv", both checked below.
    Layout(1, "E", {{"NUMERO_CAIXA", "XXXXXXXX"}, {"LOTE", "XXXX"}});
    Cliente(1);
    Email(1, "FA", "compras@mercado.test");
    // The question about the note's own e-mail is answered No, yet the expedition file is still
    // expected in the queue: the two do not depend on each other.
    messages->ExpectDlg("Deseja reenviar o email da nota Fiscal eletrônica?", ui::mtConfirmation, ui::mbYesNo,
                        ui::mrNo);
    NaTela([](TF_eDoc_Frame* f) { f->btnReenvia->Click(); });
    EXPECT_NE(log_.find("Envio de email com o Layout da Expedição finalizado."), std::string::npos) << log_;
    // The page makes its own selection, so the order here is 101, without the 4000 that Executa
    // adds.
    EXPECT_EQ(session->QueryValue("SELECT A.NOME_ARQUIVO || ' ' || N.DESTINATARIO || ' ' || N.ASSUNTO "
                                  "FROM TALVO.NOTIFICACAO N JOIN TALVO.NOTIFICACAO_ANEXO A "
                                  "ON A.ID_NOTIFICACAO = N.ID_NOTIFICACAO")
                  .AsString(),
              "EXPEDICAO_NF7001.csv compras@mercado.test Expedição do pedido 101");
    // The captions come from the columns, not from the layout rows, and the accent in "Número"
    // checks the Windows-1252 encoding through the screen as well.
    EXPECT_EQ(session->QueryValue("SELECT A.ANEXO FROM TALVO.NOTIFICACAO_ANEXO A").AsString(),
              nfetexto::ParaWindows1252("Número da Caixa;Lote\r\nCX0001;L1\r\nCX0002;L2\r\n"));
  }
}

}  // namespace
}  // namespace edoc::test
