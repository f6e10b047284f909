// Electronic documents and the taxpayer-registry cache.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "database/Schema.h"
#include "platform/fiscal/AccessKey.h"
#include "database/demo/DemoBuilder.h"
#include "database/demo/DemoParts.h"
#include "database/packages/Faturamento.h"
#include "platform/fiscal/NFe.h"

namespace database::demo {

namespace {

// A registry reply as the tax authority gives it (retConsCad 2.00, one registration).
std::string RetornoCadastro(const std::string& cnpj, const std::string& ie, const std::string& uf,
                            const std::string& situacao, const std::string& nome, const std::string& rua,
                            const std::string& numero, const std::string& bairro, const std::string& cMun,
                            const std::string& cidade, const std::string& cep) {
  // The arguments are joined into the XML without escaping, so they must hold no "&" or "<". The
  // taxpayer number appears both in the query part and in the registration, and the state three
  // times, all from the same argument, which keeps the reply consistent with itself. The query
  // time is a constant and does not follow the day of the seeding.
  return "<retConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"2.00\"><infCons>"
         "<verAplic>" + uf + "-NFE-4.00</verAplic><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência"
         "</xMotivo><UF>" + uf + "</UF><CNPJ>" + cnpj + "</CNPJ><dhCons>2024-03-05T14:07:09-04:00</dhCons>"
         "<infCad><IE>" + ie + "</IE><CNPJ>" + cnpj + "</CNPJ><UF>" + uf + "</UF><cSit>" + situacao +
         "</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>" + nome +
         "</xNome><xRegApur>NORMAL - REGIME PERIÓDICO DE APURAÇÃO</xRegApur><CNAE>4711302</CNAE>"
         "<ender><xLgr>" + rua + "</xLgr><nro>" + numero + "</nro><xBairro>" + bairro + "</xBairro><cMun>" + cMun +
         "</cMun><xMun>" + cidade + "</xMun><CEP>" + cep + "</CEP></ender></infCad></infCons></retConsCad>";
}

}  // namespace

// The document managers on the billed load lists: company 1 sends through the
// engine in process, company 2 through the document-manager service, company 4
// only prints its invoices (UTILIZA_NFE 0) and gets a billed load list of its
// own. The notes get what the managers show (recipient, creator, protocols), a
// CT-e trip carries a note of load list 3, so its "Viagem" tab appears.
static void SeedGerenciadorEdoc(db::Connection& c, const std::string& user) {
  // Dates here are day numbers: whole numbers subtract days and fractions are parts of a day, so
  // hoje - 3 + 10.0 / 24 is ten in the morning three days ago.
  const double hoje = Hoje(c);
  // These updates create no row: the companies' sales parameters must have been seeded before, or
  // the switches are set nowhere.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA IN (1, 2)");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 4");
  // Company 2 hands its printed invoices to an outside NF-e emitter as text files in /tmp.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = '/tmp' WHERE CODIGO_EMPRESA = 2");
  // The text finds the companies' town by their postal code and each of company 2's notes by its tax rows.
  c.Execute("INSERT INTO TALVO_FIN.CEP (CEP, LOGRADOURO, BAIRRO, CODIGO_CIDADE) SELECT '79108000', 'Rodovia BR-163', "
            "'Distrito Industrial', 1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.CEP WHERE CEP = '79108000')");
  {
    // The query looks for notes without tax rows, and the loop below adds just such rows. Reading
    // the whole list first keeps the running query apart from the rows being inserted.
    std::vector<int64_t> semTributacao;
    auto st = c.Prepare("SELECT NS.SEQUENCIAL_NOTA_SAIDA FROM TALVO_MAT.NOTA_SAIDA NS WHERE NS.CODIGO_EMPRESA = 2 "
                        "AND NOT EXISTS (SELECT 1 FROM TALVO_FIS.TRIBUTACAO_SAIDA T "
                        "WHERE T.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) ORDER BY 1");
    while (st.Step()) semTributacao.push_back(st.Column(0).AsInteger());
    // The base is the note's own product total, or 0 where it has none, with rate and tax at zero.
    // The parameter :s serves twice, as the value stored and as the filter that finds the note.
    for (const int64_t nota : semTributacao)
      c.ExecuteWith("INSERT INTO TALVO_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
                    "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, "
                    "IMPOSTO_DEBITADO) SELECT TALVO_FIS.SQ_TRIBUTACAO_SAIDA.NEXTVAL, :s, 1, 1, '5101', "
                    "NVL(TOTAL_PRODUTOS, 0), 0, 0 FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :s",
                    {{"s", nota}});
  }
  // Both settings are lists separated by ";". The update has no WHERE, so it reaches the parameter
  // rows present at this moment, which is why SeedParametrosEdoc runs before this function. The
  // rows of companies 5 and 6 come later and do not get these lists.
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET EDOC_MOTIVOS_CONTINGENCIA = "
            "'Falha de comunicação com a SEFAZ;Indisponibilidade do serviço de autorização;Sem acesso à internet', "
            "IMPRESSORAS_EDOC = 'Expedição;Faturamento;Financeiro'");

  // Company 4: a load list billed three days ago, its invoices still to print.
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, VEICULO_DESCRICAO, "
                "PLACA_VEICULO, UF_PLACA, NUMERO_LACRE, MOTORISTA_NOME, USUARIO_INCLUSAO, DATA_INCLUSAO) "
                "VALUES (71, 4, :d, :d, 'F', 'Faturado: notas em formulário', 1, 0, 1, 'Volvo FH 540 frigorífico', "
                "'QAZ2E45', 'MS', '000712', 'JOSÉ CARLOS PEREIRA', UPPER(:u), :d)",
                {{"d", hoje - 3 + 10.0 / 24}, {"u", user}});
  // Holds up to three client codes. The size is tested before the cursor moves, so no fourth row
  // is fetched. With fewer than three the note loop repeats them, and with none it falls back to
  // client code 0.
  std::vector<int> clientes;
  {
    // Clients without a credit limit: these billed orders must not eat another load list's credit.
    auto st = c.Prepare("SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE NVL(LIMITE_CREDITO, 0) = 0 "
                        "AND NVL(LIMITE_PEDIDO, 0) = 0 ORDER BY CODIGO_CLIENTE");
    while (clientes.size() < 3 && st.Step()) clientes.push_back(static_cast<int>(st.Column(0).AsInteger()));
  }
  struct Nota {
    // seq is the key of the order, the invoice and the fiscal note at once, which is how the three
    // point at each other; numero is the number the document shows.
    int seq, numero;
    double quantidade, preco;
  } const notas[] = {{2071, 810, 900, 21.90}, {2072, 811, 420, 27.50}, {2073, 812, 300, 18.40}};
  // Counts loading positions and also picks the client. It is read before it is raised, so the
  // first note uses client index 0 and loading position 1.
  int ordem = 0;
  for (const Nota& n : notas) {
    // Rounded to cents, because a product of binary fractions can miss the exact amount slightly:
    // 900 x 21.90 gives 19710.00. The item insert further down repeats the formula, so header and
    // item agree.
    const double total = std::round(n.quantidade * n.preco * 100) / 100;
    // With two clients found, the three notes go to the first, the second and the first again.
    const int cliente = clientes.empty() ? 0 : clientes[static_cast<size_t>(ordem) % clientes.size()];
    // The order is issued four days ago for delivery on the next day, the day on which the load
    // list and the notes are dated. The ++ordem in the parameter list is what moves the loop on to
    // the next client and position.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) "
                  "VALUES (:s, 4, :s, :c, :d, :d + 1, 'F', 1, 71, :o, 1, 1, 0, :v)",
                  {{"s", n.seq}, {"c", cliente}, {"d", hoje - 4}, {"o", ++ordem}, {"v", total}});
    // The note starts in situation 'D' and names its invoice by the shared key, although that
    // invoice is written only by the next statement.
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, "
                  "VALOR_TOTAL, TIPO_DOCUMENTO) VALUES (:s, 4, :s, :n, '1', '55', 'D', 1, :d, :v, 1)",
                  {{"s", n.seq}, {"n", n.numero}, {"d", hoje - 3}, {"v", total}});
    // Closes the ring of references: the invoice names load list 71, its order and its fiscal
    // note. The gross weight is the quantity plus 2 percent, 918 for the 900 of the first note.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, SITUACAO, ORIGEM, VALOR_TOTAL, PESO_BRUTO, "
                  "ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, 4, :n, '1', 'NF', :d, :d, :c, 71, :s, 1, 1, 'F', 'A', :v, :p, :s, UPPER(:u), :d)",
                  {{"s", n.seq}, {"n", n.numero}, {"d", hoje - 3}, {"c", cliente}, {"v", total},
                   {"p", n.quantidade * 1.02}, {"u", user}});
  }
  // Company 4 prints its invoices on paper forms with the template of category 1; the last one is printed already.
  c.ExecuteWith("INSERT INTO TALVO_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
                "VALUES (1, 'FORMULARIO PADRAO 180X180', :l)",
                {{"l", std::string(R"JSON({"titulo": "Nota Fiscal", "dados": "RBpp_NotaFiscal",
  "fonte": {"familia": "DejaVu Sans Mono", "tamanho": 8},
  "pagina": {"tamanho": "A4", "margens": {"esquerda": 8, "direita": 8, "topo": 8, "base": 8}},
  "bandas": {"detalhe": {"altura": 40, "elementos": [
    {"tipo": "texto", "x": 110, "y": 2, "largura": 50, "altura": 5, "texto": "[NUMERO_DOCUMENTO]", "fonte": {"negrito": true}},
    {"tipo": "campo", "x": 110, "y": 8, "largura": 50, "altura": 5, "campo": "DATA_EMISSAO", "formato": "dd/mm/yyyy"},
    {"tipo": "campo", "x": 2, "y": 20, "largura": 120, "altura": 5, "campo": "NOME_DEST"},
    {"tipo": "texto", "x": 110, "y": 32, "largura": 50, "altura": 5, "texto": "Total R$ [VALOR_TOTAL_TEXTO]"}]}},
  "subdetalhes": [{"dados": "RBpp_ItemNota", "ligacao": [{"mestre": "ID_NOTA_FISCAL", "detalhe": "ID_NOTA_FISCAL"}],
    "detalhe": {"altura": 5, "elementos": [
      {"tipo": "campo", "x": 2, "y": 0, "largura": 90, "altura": 5, "campo": "DESCRICAO"},
      {"tipo": "campo", "x": 95, "y": 0, "largura": 25, "altura": 5, "campo": "QUANTIDADE", "formato": "#,##0.000"},
      {"tipo": "campo", "x": 125, "y": 0, "largura": 35, "altura": 5, "campo": "VALOR_TOTAL", "formato": "#,##0.00"}]}}]})JSON")}});
  // Category 1 is the one the orders and invoices above carry, so this single link gives all three
  // notes the template. It follows the insert of layout 1, which it names.
  c.Execute("UPDATE TALVO_VEN.CATEGORIA_PEDIDO SET ID_LAYOUT_NOTA_FISCAL = 1 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 1");
  // One item per note, with the same quantity, price and rounding as in the first loop, so the
  // item's value equals the note's total, 11550.00 for note 2072.
  for (const Nota& n : notas)
    c.ExecuteWith("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, "
                  "CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) "
                  "VALUES (TALVO_NFE.SQ_ITEM_NOTA_FISCAL.NEXTVAL, :s, 1, '1001', 'CARNE BOVINA RESFRIADA', 'KG', :q, :p, :v)",
                  {{"s", n.seq}, {"q", n.quantidade}, {"p", n.preco},
                   {"v", std::round(n.quantidade * n.preco * 100) / 100}});
  // Must come before the protocol update below, which picks notes in situation 'A' or 'C': note
  // 2073 gets its protocol and authorisation time there.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 2073");

  // What the managers show of every billed note: recipient, creator, protocols.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET TIPO_DOCUMENTO = 1, ORIGEM = 'A', "
            "NOME_DEST = (SELECT CL.RAZAO_SOCIAL FROM TALVO_MAT.NOTA_SAIDA NS "
            "               JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
            "              WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
            "ID_ENTIDADE_DEST = (SELECT NS.CODIGO_CLIENTE FROM TALVO_MAT.NOTA_SAIDA NS "
            "                     WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
            "VALOR_TOTAL = NVL(VALOR_TOTAL, (SELECT NS.VALOR_TOTAL FROM TALVO_MAT.NOTA_SAIDA NS "
            "                     WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA)) "
            "WHERE SEQUENCIAL_NOTA_SAIDA IS NOT NULL");
  // Notes that already name a creator keep both the name and the date; the others take their issue
  // date as creation date.
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET USUARIO_CRIACAO = UPPER(:u), DATA_CRIACAO = DATA_EMISSAO "
                "WHERE USUARIO_CRIACAO IS NULL",
                {{"u", user}});
  // Authorised and cancelled hours after the issue; a note of today's, within the part of the day gone.
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO = '1502600000' || LPAD(ID_NOTA_FISCAL, 5, '0'), "
                "DATA_AUTORIZACAO = CASE WHEN DATA_EMISSAO >= :hoje THEN DATA_EMISSAO + :f ELSE DATA_EMISSAO + 0.4 END "
                "WHERE SITUACAO IN ('A', 'C') AND PROTOCOLO IS NULL",
                {DataParam("hoje", hoje), {"f", NoDiaDeHoje(c, 0.4)}});
  // Past notes are cancelled 0.6 of a day after issue and authorised 0.4 after it, so the
  // cancellation follows by almost five hours. The prefix ends in 1 where the authorisation's ends
  // in 0, which keeps the two protocols of one note apart. There is no test for an existing
  // protocol, so each cancelled note is rewritten.
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO_CANCELAMENTO = '1502600001' || LPAD(ID_NOTA_FISCAL, 5, '0'), "
                "DATA_CANCELAMENTO = CASE WHEN DATA_EMISSAO >= :hoje THEN DATA_EMISSAO + :f ELSE DATA_EMISSAO + 0.6 END, "
                "USUARIO_CANCELAMENTO = UPPER(:u) WHERE SITUACAO = 'C'",
                {{"u", user}, DataParam("hoje", hoje), {"f", NoDiaDeHoje(c, 0.6)}});

  // A merchant on load list 3: the client of its first note also sells as the
  // order's agent, with a commission of composition "R".
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
            "SELECT 9911, 'Marchant - revenda própria', 'R' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'R')");
  // The commission type is looked up by its composition and not by 9911, because the insert above
  // adds nothing when another type of composition "R" exists. If note 2001 is missing or its
  // client has no entity, the select is empty and no agent is made.
  c.Execute("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
            "SELECT 9911, CL.ID_ENTIDADE, CL.RAZAO_SOCIAL, "
            "       (SELECT MIN(ID_TIPO_COMISSAO) FROM TALVO_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'R') "
            "  FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = 2001 AND CL.ID_ENTIDADE IS NOT NULL");
  // The EXISTS mirrors that case: without agent 9911 the order keeps the representative it had.
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9911 "
            "WHERE SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2001) "
            "  AND EXISTS (SELECT 1 FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 9911)");

  // A CT-e trip that carries the first note of load list 3.
  c.Execute("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) "
            "VALUES (1, 'Frete de venda', 0)");
  // Trip 1 is the row later steps build on: SeedViagemCTe adds two more CT-e to it, and
  // SeedAbastecimentoViagem its tractor, driver and fuelling orders.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_VIAGEM, SITUACAO) "
                "VALUES (1, 1, :d, 'A')",
                {{"d", hoje}});
  // Only the heading is written here. SeedCTe later fills in issuer, parties, taxes and access key
  // for this CT-e together with its own.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, "
                "ID_CATEGORIA_CTE, DATA_EMISSAO, VALOR_TOTAL_CARGA, VALOR_PRESTACAO_SERVICO_TOTAL, FECHADO, "
                "USUARIO_CRIACAO) VALUES (1, 1, '1', 3101, 'D', 1, :d, 32850, 1850, 1, UPPER(:u))",
                {{"d", hoje}, {"u", user}});
  // Order and invoice are read from note 2001, so the link cannot name an order other than the
  // invoice's; without that note no link is made.
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_NOTA_SAIDA) SELECT 1, 1, 1, NS.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA "
            "FROM TALVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = 2001");
}

// The e-document parameters of the other demo companies: company 2 sends
// through the document-manager service, which scripts/demo starts on
// loopback port 18095 (talvo-fake-edoc); company 4 keeps the engine in
// process and prints its invoices on forms.
static void SeedParametrosEdoc(db::Connection& c) {
  // Service address, group and login are complete here, since a company with MENSAGEIRO 'M'
  // depends on them. SeedNFSeServicos gives companies 5 and 6 the same values, so a new port has
  // to be changed in both places.
  c.Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE, EDOC_HOST, "
            "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, QTD_DIAS_NOTIFICACAO) "
            "VALUES (2, 'M', 2, '127.0.0.1', 18095, 'SERRAAZUL', 'edoc', 'demo', '|', 30)");
  // Selecting constants from DUAL under an EXISTS gives one row or none, so a demo without company
  // 4 gets no parameters for it.
  c.Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE) "
            "SELECT 4, 'N', 2 FROM DUAL WHERE EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4)");
  // Company 1's row was inserted by SeedDocuments without a delimiter, so this update relies on
  // that insert having run.
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
  // The freight platform the loads are sent to: its cargo service is the
  // fake that scripts/demo starts on loopback port 18097 (talvo-fake-plataforma).
  // Its token and the seven resources the exchange logs its calls under;
  // company 1 sends its loads there as branch 1.
  c.Execute("INSERT INTO TALVO_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, TOKEN) "
            "VALUES (1, 'MultiCTe', 'https://127.0.0.1:18097/SGT.WebService', 'demo-token-multicte')");
  // The position in this list decides the id: AdicionarCarga becomes 1 and
  // ConsultarDetalhesCancelamentoDaCarga 7. A new name belongs at the end, or the resources after
  // it are renumbered.
  const char* const recursos[] = {"AdicionarCarga",     "EnviarArquivoXMLNFe", "IntegrarNotasFiscais",
                                  "BuscarCTesPorCarga", "BuscarMDFesPorCarga", "SolicitarCancelamentoDaCarga",
                                  "ConsultarDetalhesCancelamentoDaCarga"};
  int id = 0;
  for (const char* r : recursos)
    c.ExecuteWith("INSERT INTO TALVO_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_API, NOME_RECURSO, ID_INTEGRACAO_RECURSO) "
                  "VALUES (1, :n, :id)",
                  {{"n", r}, {"id", ++id}});
  // The 1 names the integration row inserted above. Other companies stay without a freight
  // platform.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET ID_INTEGRACAO_API_MULTI_CTE = 1, CODIGO_FILIAL_INTEG_MULTI_CTE = 1 "
            "WHERE CODIGO_EMPRESA = 1");
}

// What the NF-e document text reads of the billed notes of the companies that
// send (1 through the engine, 2 through the service): the issuer's
// municipality and layout, the recipient as it stood at issue, the carrier,
// totals from the items, an access key, and on the first note of company 1 an
// exported item with its drawback act.
static void SeedTextoNFe(db::Connection& c) {
  // A municipality code already present is kept. Otherwise it is found by town name, ignoring
  // case, and state, with the IBGE code preferred. MAX reduces several matches to one value, and
  // no match to a null, so the subquery cannot return two rows. The tax regime is overwritten in
  // both companies.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET REGIME_TRIBUTARIO = 3, CODIGO_MUNICIPIO = NVL(CODIGO_MUNICIPIO, "
            "(SELECT MAX(NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO)) FROM TALVO_FIN.CIDADE CI "
            "  WHERE UPPER(CI.DESCRICAO) = UPPER(TALVO_FIS.EMPRESA.CIDADE) AND CI.UF = TALVO_FIS.EMPRESA.UF)) "
            "WHERE CODIGO_EMPRESA IN (1, 2)");
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET VERSAO_XML = '4.00', VERSAO_PROCEDIMENTO = 'Talvo 6.0' "
            "WHERE CODIGO_EMPRESA IN (1, 2)");
  // The closing condition shared by three updates of the fiscal notes in this function. Its column
  // names carry no table prefix, so it fits statements on NOTA_FISCAL itself and not a join. A
  // note without an invoice, or of another company, stays out of all three.
  const char* const notas = "SEQUENCIAL_NOTA_SAIDA IS NOT NULL AND CODIGO_EMPRESA IN (1, 2)";
  // Each column is fetched through the note's invoice: note, then invoice, then client. The
  // recipient is thus copied into the note as the client stands now, and values already in these
  // columns are replaced. The carrier is the invoice's own, or else the one of its load list. The
  // recipient's municipality is matched by town name and state, and stays null when the town is
  // not registered.
  c.Execute(std::string(
      "UPDATE TALVO_NFE.NOTA_FISCAL SET "
      "NATUREZA_OPERACAO = 'VENDA DE PRODUCAO DO ESTABELECIMENTO', FINALIDADE_EMISSAO = 1, FORMA_PGTO_SEFAZ = '15', "
      "DATA_SAIDA_ENTRADA = DATA_EMISSAO, "
      "CATEGORIA = (SELECT NS.SEQUENCIAL_CATEGORIA_PEDIDO FROM TALVO_MAT.NOTA_SAIDA NS "
      "  WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "SEQUENCIAL_TRANSPORTADORA = (SELECT NVL(NS.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA) "
      "  FROM TALVO_MAT.NOTA_SAIDA NS LEFT JOIN TALVO_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
      "  WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "PESO_BRUTO = (SELECT NS.PESO_BRUTO FROM TALVO_MAT.NOTA_SAIDA NS "
      "  WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "CNPJ_CPF_DEST = (SELECT CL.CGC FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "LOGRADOURO_DEST = (SELECT CL.ENDERECO FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "NUMERO_DEST = (SELECT NVL(CL.NUMERO, 'SN') FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "BAIRRO_DEST = (SELECT CL.BAIRRO FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "MUNICIPIO_DEST = (SELECT CL.CIDADE FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "UF_DEST = (SELECT CL.UF FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "CEP_DEST = (SELECT CL.CEP FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "TELEFONE_DEST = (SELECT CL.FONE FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "INSCRICAO_ESTADUAL_DEST = (SELECT CL.INSCRICAO_ESTADUAL FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL "
      "  ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "CODIGO_MUNICIPIO_DEST = (SELECT MAX(NVL(CI.CODIGO_MUNICIPIO_IBGE, CI.CODIGO_MUNICIPIO)) "
      "  FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
      "  JOIN TALVO_FIN.CIDADE CI ON UPPER(CI.DESCRICAO) = UPPER(CL.CIDADE) AND CI.UF = CL.UF "
      " WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA), "
      "CODIGO_PAIS_DEST = 1058, PAIS_DEST = 'BRASIL' WHERE ") + notas);
  // The carriers named carry the document and state the carrier rule asks for.
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET UF = NVL(UF, 'MS'), CGC = NVL(CGC, '55666777000181') "
            "WHERE SEQUENCIAL_TRANSPORTADORA IN (SELECT NF.SEQUENCIAL_TRANSPORTADORA FROM TALVO_NFE.NOTA_FISCAL NF "
            " WHERE NF.CODIGO_EMPRESA IN (1, 2))");
  // A statement of its own, because it reads the registration and the carrier that the update
  // above has just written; within one UPDATE it would still see the old values. A recipient
  // without a registration gets 9, otherwise 1, and a note without a carrier gets freight mode 9,
  // otherwise 0.
  c.Execute(std::string("UPDATE TALVO_NFE.NOTA_FISCAL SET IDENTIFICACAO_IE_DESTINATARIO = "
                        "CASE WHEN INSCRICAO_ESTADUAL_DEST IS NULL THEN 9 ELSE 1 END, "
                        "MODALIDADE_FRETE = CASE WHEN SEQUENCIAL_TRANSPORTADORA IS NULL THEN 9 ELSE 0 END WHERE ") +
            notas);
  // The notes' items, from their invoice's products; a note without any gets one line of its total.
  std::vector<int64_t> semItens;
  {
    // The ids are collected before the package runs, since generating items changes the very
    // condition this query tests.
    auto st = c.Prepare("SELECT NF.ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL NF WHERE NF.SEQUENCIAL_NOTA_SAIDA IS NOT "
                        "NULL AND NF.CODIGO_EMPRESA IN (1, 2) AND NOT EXISTS (SELECT 1 FROM TALVO_NFE.ITEM_NOTA_FISCAL "
                        "I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL) ORDER BY NF.ID_NOTA_FISCAL");
    while (st.Step()) semItens.push_back(st.Column(0).AsInteger());
  }
  // The id is an integer, so joining it into the block's text can add nothing but a number. Notes
  // for which the package produces no item are caught by the insert that follows.
  for (int64_t id : semItens)
    c.Execute("BEGIN TALVO_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(" + std::to_string(id) + "); END;");
  // The NOT EXISTS is evaluated again after the package, so the single line goes only to notes
  // still empty. Quantity 1 at the note's total makes the item sum equal the header, and notes
  // with no positive total are left without a line.
  c.Execute("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, CODIGO_PRODUTO, "
            "DESCRICAO, NCM, CFOP, UNIDADE, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA) "
            "SELECT TALVO_NFE.SQ_ITEM_NOTA_FISCAL.NEXTVAL, NF.ID_NOTA_FISCAL, 1, '1001', 'CARNE BOVINA CONGELADA', "
            "'02023000', '5101', 'KG', 1, NF.VALOR_TOTAL, NF.VALOR_TOTAL, '041' FROM TALVO_NFE.NOTA_FISCAL NF "
            "WHERE NF.SEQUENCIAL_NOTA_SAIDA IS NOT NULL AND NF.CODIGO_EMPRESA IN (1, 2) AND NF.VALOR_TOTAL > 0 "
            "AND NOT EXISTS (SELECT 1 FROM TALVO_NFE.ITEM_NOTA_FISCAL I WHERE I.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL)");
  // The items' taxes where billing left them open: ICMS exempt, PIS and COFINS outside their scope.
  c.Execute("UPDATE TALVO_NFE.ITEM_NOTA_FISCAL SET CODIGO_SITUACAO_TRIBUTARIA = NVL(CODIGO_SITUACAO_TRIBUTARIA, '041'), "
            "CST_PIS = NVL(CST_PIS, '08'), CST_COFINS = NVL(CST_COFINS, '08') "
            "WHERE ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM TALVO_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA IN (1, 2))");
  // The header totals come from the items, so this has to follow both ways of creating them. The
  // ICMS sums count an item only when the last two digits of its three-digit tax code are in the
  // list: '041' gives '41' and is left out, so a note made only of such items gets 0.
  // TOTAL_PRODUTOS has no NVL and is null for a note without items.
  c.Execute(std::string(
      "UPDATE TALVO_NFE.NOTA_FISCAL SET "
      "TOTAL_PRODUTOS = (SELECT SUM(I.VALOR_TOTAL) FROM TALVO_NFE.ITEM_NOTA_FISCAL I "
      "  WHERE I.ID_NOTA_FISCAL = TALVO_NFE.NOTA_FISCAL.ID_NOTA_FISCAL), "
      "BASE_CALCULO_ICMS = (SELECT NVL(SUM(I.BASE_CALCULO_ICMS), 0) FROM TALVO_NFE.ITEM_NOTA_FISCAL I "
      "  WHERE I.ID_NOTA_FISCAL = TALVO_NFE.NOTA_FISCAL.ID_NOTA_FISCAL AND SUBSTR(I.CODIGO_SITUACAO_TRIBUTARIA, 2, 2) "
      "  IN ('00', '10', '20', '51', '70', '90')), "
      "VALOR_ICMS = (SELECT NVL(SUM(I.VALOR_ICMS), 0) FROM TALVO_NFE.ITEM_NOTA_FISCAL I "
      "  WHERE I.ID_NOTA_FISCAL = TALVO_NFE.NOTA_FISCAL.ID_NOTA_FISCAL AND SUBSTR(I.CODIGO_SITUACAO_TRIBUTARIA, 2, 2) "
      "  IN ('00', '10', '20', '51', '70', '90')) WHERE ") + notas);
  // One exported item: the first billed item of company 1's notes, its order item under a drawback act.
  c.Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET NUMERO_DRAWNBACK = '20250000001' WHERE SEQUENCIAL_ITEM_PEDIDO = "
            "(SELECT SP.SEQUENCIAL_ITEM_PEDIDO FROM TALVO_VEN.ITEM_SAIDA_PRODUTO SP WHERE SP.ID_ITEM_SAIDA_PRODUTO = "
            "  (SELECT MIN(I.ID_ITEM_SAIDA_PRODUTO) FROM TALVO_NFE.ITEM_NOTA_FISCAL I "
            "     JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL "
            "    WHERE NF.CODIGO_EMPRESA = 1 AND I.ID_ITEM_SAIDA_PRODUTO IS NOT NULL))");
  // An access key for the notes billed without one.
  struct SemChave {
    // What a key is built from, copied out of the query so that the updates start only after
    // reading has ended: the query selects notes without a key, and the loop below supplies them.
    int64_t id, numero;
    int serie;
    // aamm is the issue year and month as four digits, such as 2403 for March 2024.
    std::string uf, aamm, cnpj;
  };
  std::vector<SemChave> semChave;
  {
    // A note without a document number is passed over, as no key can be formed for it. A missing
    // series counts as 1, a missing issue date as today, and a company without CNPJ lends its CGC
    // instead.
    auto st = c.Prepare(
        "SELECT NF.ID_NOTA_FISCAL, NF.NUMERO_DOCUMENTO, NVL(NF.SERIE_DOCUMENTO, '1'), E.UF, "
        "       TO_CHAR(NVL(NF.DATA_EMISSAO, SYSDATE), 'YYMM'), NVL(E.CNPJ, E.CGC) "
        "  FROM TALVO_NFE.NOTA_FISCAL NF JOIN TALVO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA "
        " WHERE NF.CHAVE_ACESSO IS NULL AND NF.NUMERO_DOCUMENTO IS NOT NULL AND NF.SEQUENCIAL_NOTA_SAIDA IS NOT NULL "
        "   AND NF.CODIGO_EMPRESA IN (1, 2)");
    // The series is stored as text; atoi reads its leading digits and gives 0 for text that does
    // not start with a number.
    while (st.Step())
      semChave.push_back({st.Column(0).AsInteger(), st.Column(1).AsInteger(),
                          std::atoi(st.Column(2).AsString().c_str()), st.Column(3).AsString(), st.Column(4).AsString(),
                          st.Column(5).AsString()});
  }
  for (const SemChave& n : semChave) {
    // The company's number may be stored with its mask, while the key takes digits only.
    std::string digitos;
    for (char ch : n.cnpj)
      if (ch >= '0' && ch <= '9') digitos += ch;
    // The numeric code is computed and not drawn at random, so the same note gets the same key in
    // each new demo database. The remainder keeps it to eight digits at most: note 9841 with id
    // 984401 gives 103173263208, of which 73263208 remains.
    const int64_t codigo = (n.numero * 7919 + n.id * 104729) % 100000000;
    // A code equal to the document number is moved up by one, because such a key would be refused.
    // SeedDocuments clears keys of that kind just so that this loop can replace them.
    c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :chave WHERE ID_NOTA_FISCAL = :id",
                  {{"chave", packages::ChaveAcessoNfe(fiscal::codigoUF(n.uf), n.aamm, digitos, 55, n.serie, n.numero,
                                                      1, codigo == n.numero ? codigo + 1 : codigo)},
                   {"id", n.id}});
  }
}

// The transfer of shipped boxes between orders: order 984101 shipped with the
// box reader (six boxes of two products), a closed reception with its boxes,
// and order 984102 of another client, free to take the boxes of a new billing.
// The master database (BuildDemoMasterDatabase) holds order 984901.
static void ProdutosTransferencia(db::Connection& c) {
  // Shared by the demo database and the master database, so that products 984001 and 984002 carry
  // the same keys in both. It may run once per database, as the keys are fixed.
  c.Execute("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE_MEDIDA, "
            "TIPO_UNIDADE_MEDIDA, ATIVO) VALUES (984001, '984001', 'Picanha bovina resfriada cx', 'KG', 'P', 1), "
            "(984002, '984002', 'Fraldinha bovina resfriada cx', 'KG', 'P', 1)");
}

// Builds in stages, each needing the one before: products and clients, the two orders with their
// items, the boxes, the weights summed from the boxes, then the load lists and the authorised
// note. Several rows are inserted in a first state and updated later, such as order 984101, which
// moves from 'E' to 'F', so the final state is that of the last statement touching them.
static void SeedTransferenciaCaixas(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  ProdutosTransferencia(c);
  // The entities get the same numbers as the clients below, although the client rows do not name
  // them yet. SeedEventosNFe counts on this: for a client without an entity it uses the client
  // code as the entity id.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, ATIVA) VALUES "
            "(984001, 'Churrascaria Fogo Alto Ltda', 'J', '98400198400110', 'Campo Grande', 'MS', 1), "
            "(984002, 'Mercado Bom Preço Ltda', 'J', '98400298400227', 'Dourados', 'MS', 1)");
  // The free order's client gets the slip of its note by e-mail.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
            "(9840022, 984002, 'FI', 'financeiro@bompreco.com.br')");
  // (Tied to their entities by the demo's last step, SeedEntidadesClientes.)
  c.Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, TIPO_PESSOA, CGC, RAZAO_SOCIAL, ENDERECO, "
            "NUMERO, BAIRRO, CIDADE, UF) VALUES "
            "(984001, 'J', '98400198400110', 'Churrascaria Fogo Alto Ltda', 'Rua Rui Barbosa', '3120', "
            "'Centro', 'Campo Grande', 'MS'), "
            "(984002, 'J', '98400298400227', 'Mercado Bom Preço Ltda', 'Rua Hayel Bon Faker', '980', "
            "'Jardim América', 'Dourados', 'MS')");
  const struct {
    int pedido, cliente;
    const char* situacao;
    // Repeated on the order's items below, so that order and items agree on having been shipped.
    int expedido;
  } pedidos[] = {{984101, 984001, "E", 1}, {984102, 984002, "A", 0}};
  for (const auto& p : pedidos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:p, 1, :p, :c, :d, :s, :e, 1)",
                  {{"p", p.pedido}, {"c", p.cliente}, {"d", hoje - 2}, {"s", p.situacao}, {"e", p.expedido}});
  // An item's key is the order's number times ten plus a position: order 984101 has 9841011 and
  // 9841012, order 984102 has 9841021 and 9841022. Position and product go together, the first
  // item being product 984001, and the box loop relies on that pairing.
  for (int k = 0; k < 2; ++k)
    for (int pedido : {984101, 984102})
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                    "QUANTIDADE, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) VALUES (:i, :p, :pr, 60, 'P', 'L', :e)",
                    {{"i", pedido * 10 + k + 1}, {"p", pedido}, {"pr", 984001 + k}, {"e", pedido == 984101 ? 1 : 0}});
  // The reception is closed from the start, with both dates on yesterday. It has no invoice yet;
  // the last statement of this function ties it to note 984401 once that exists.
  c.Execute("INSERT INTO TALVO_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, DATA_RECEPCAO, "
            "DATA_ENCERRAMENTO) VALUES (984201, 1, 'F', SYSDATE - 1, SYSDATE - 1)");
  for (int k = 0; k < 6; ++k) {
    // Box numbers run from "984101" to "984106". They are text, and the first one merely looks
    // like the order number 984101.
    const std::string caixa = "98410" + std::to_string(k + 1);
    // Boxes alternate between the two products, three each, and the item key in the insert below
    // alternates with the same k % 2, so a box never lands on the other product's item.
    const int produto = 984001 + k % 2;
    // Weights rise by 0.75 from 18.5 to 22.25. The first product's boxes weigh 18.5, 20 and 21.5,
    // together 60; the second's 19.25, 20.75 and 22.25, together 62.25. These sums become the
    // items' shipped weights.
    const double peso = 18.5 + k * 0.75;
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO, PESO_EMBALAGEM, DATA_PRODUCAO, LIBERADO, "
                  "USUARIO_CRIACAO) VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :i, 984101, :p, :cx, 1, :peso, 0.5, "
                  ":d, 1, UPPER(:u))",
                  {{"i", 9841011 + k % 2}, {"p", produto}, {"cx", caixa}, {"peso", peso}, {"d", hoje - 3}, {"u", user}});
    // The same box number, product and weight as on the order, so the reception takes back exactly
    // what was shipped.
    c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, "
                  "SEQUENCIAL_PRODUTO, NUMERO_CAIXA, QUANTIDADE, PESO) VALUES (:id, 984201, :p, :cx, 1, :peso)",
                  {{"id", 984211 + k}, {"p", produto}, {"cx", caixa}, {"peso", peso}});
    // A third row under the same box number, which adds the CODIGO_SIF for that box.
    c.ExecuteWith("INSERT INTO TALVO_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (:id, :cx, '1942')",
                  {{"id", 984301 + k}, {"cx", caixa}});
  }
  // Billed by the boxes' weight, as any billed order (so the billing screen lists its load list).
  c.Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = (SELECT SUM(L.PESO) FROM TALVO_VEN.ITEM_PEDIDO_LOTE L "
            "WHERE L.SEQUENCIAL_ITEM_PEDIDO = TALVO_VEN.ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO) WHERE SEQUENCIAL_PEDIDO = 984101");
  // Kept apart from the update above because it reads QUANTIDADE_PESO: in one statement it would
  // see the value from before the sum. The items end with 60 and 62.25 to bill.
  c.Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = QUANTIDADE_PESO WHERE SEQUENCIAL_PEDIDO = 984101");
  // What a cancellation of its note asks for: order 984101 billed on load list 984 with an
  // authorised note, the closed reception of that note's returned boxes (company 1 demands
  // one for "Desistência da Venda"), and order 984102 approved on the open load list 985,
  // the destination of a "Novo Faturamento".
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 1");
  // Two load lists in opposite states: 984 billed and shipped, which holds the note to cancel, and
  // 985 still open, which is to receive the new billing.
  const struct {
    int romaneio;
    const char* situacao;
    int expedido;
  } romaneios[] = {{984, "F", 1}, {985, "A", 0}};
  for (const auto& r : romaneios)
    c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                  "EXPEDIDO, OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, USUARIO_INCLUSAO, "
                  "DATA_INCLUSAO) VALUES (:r, 1, :d, :d, :s, :e, 'Expedição com leitor de caixas', 1, 0, UPPER(:u), :d)",
                  {{"r", r.romaneio}, {"d", hoje - 2 + 9.0 / 24}, {"s", r.situacao}, {"e", r.expedido}, {"u", user}});
  // The order was inserted as 'E', shipped but not billed; it becomes 'F' here, when its load list
  // exists.
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET SITUACAO = 'F', SEQUENCIAL_ROMANEIO = 984, ORDEM_CARREGAMENTO = 1 "
            "WHERE SEQUENCIAL_PEDIDO = 984101");
  // This order keeps situation 'A' and is merely put on the open load list, so it remains free to
  // be billed.
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 985, ORDEM_CARREGAMENTO = 1 WHERE SEQUENCIAL_PEDIDO = 984102");
  // The free order bills what a "Novo Faturamento" brings it: its prices, the billing demo's
  // 30/60 condition and slip species, the products' ICMS row, and load list 985 ready to bill
  // (vehicle, seal, its freight closed at loading as load list 2's).
  c.Execute("UPDATE TALVO_VEN.PRODUTO SET SEQUENCIAL_GRUPO_ICMS = 901, NCM = NVL(NCM, '02023000') "
            "WHERE SEQUENCIAL_PRODUTO IN (984001, 984002)");
  // Payment condition 901 and charge species 1 are not created here; they must already be in the
  // database from the billing demo.
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 901, ID_ESPECIE_COBRANCA = 1, "
            "CODIGO_MODALIDADE_FRETE = 0 WHERE SEQUENCIAL_PEDIDO = 984102");
  // The ELSE stands for product 984002, the only other product this order has.
  c.Execute("UPDATE TALVO_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = CASE SEQUENCIAL_PRODUTO WHEN 984001 THEN 59.90 "
            "ELSE 38.50 END WHERE SEQUENCIAL_PEDIDO = 984102");
  c.ExecuteWith("UPDATE TALVO_VEN.ROMANEIO SET PLACA_VEICULO = 'RTA1B22', UF_PLACA = 'MS', NUMERO_LACRE = '000987', "
                "CODIGO_VEICULO = 1, MOTORISTA_NOME = 'JOSÉ CARLOS PEREIRA', DATA_FECHAMENTO_FRETE = :d, "
                "USUARIO_FECHAMENTO_FRETE = UPPER(:u) WHERE SEQUENCIAL_ROMANEIO = 985",
                {{"d", NaHora(c, hoje, 8.5)}, {"u", user}});
  // Shared by the invoice and the fiscal note. SeedDocuments writes the same 2890.45 as text into
  // the note's XML, so a new total has to be changed there as well.
  const double total = 2890.45;
  // Note, invoice and fiscal note share the key 984401, while 9841 is the document number. The XML
  // built in SeedDocuments repeats that number too.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, SITUACAO, ORIGEM, VALOR_TOTAL, PESO_BRUTO, "
                "ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (984401, 1, 9841, '1', 'NF', :d, :d, 984001, "
                "984, 984101, 1, 1, 'F', 'F', :v, 130.5, 984401, UPPER(:u), :d)",
                {{"d", hoje}, {"v", total}, {"u", user}});  // today's: the billing date of the screen, still open
  // Inserted as already authorised, with its protocol but without an access key. SeedTextoNFe
  // supplies the key afterwards, and the authorised XML is written only after that.
  c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, "
                "VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, CNPJ_CPF_DEST, USUARIO_CRIACAO, DATA_CRIACAO, "
                "PROTOCOLO, DATA_AUTORIZACAO) VALUES (984401, 1, 984401, 9841, '1', '55', 'A', 1, :d, :v, 1, 'F', "
                "'Churrascaria Fogo Alto Ltda', '98400198400110', UPPER(:u), :d, '150260000984401', :a)",
                {{"d", hoje}, {"v", total}, {"u", user}, {"a", NaHora(c, hoje, 1.0 / 60)}});
  // Turns the reception into the return of this very note, which is possible only now that invoice
  // 984401 exists.
  c.Execute("UPDATE TALVO_VEN.RECEPCAO_PRODUTO SET TIPO_RECEPCAO = 'N', SEQUENCIAL_NOTA_SAIDA = 984401 "
            "WHERE ID_RECEPCAO_PRODUTO = 984201");
}

// Company 2 (document-manager service) as an issuer, a branch of company 1,
// with a note in typing on its billed load list 986 for "Envia".
static void SeedEnvioServico(db::Connection& c, const std::string& user) {
  // Runs after SeedTransferenciaCaixas, whose product 984001 is the one billed by the order item
  // below.
  const double hoje = Hoje(c);
  // Every column goes through NVL, so values the company already has are kept and only the gaps
  // are filled. The postal code is the one SeedGerenciadorEdoc registered, through which the town
  // is found.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CNPJ = NVL(CNPJ, '11222333000262'), CGC = NVL(CGC, '11222333000262'), "
            "ENDERECO = NVL(ENDERECO, 'Rodovia BR-163, Km 12'), NUMERO = NVL(NUMERO, 's/n'), "
            "BAIRRO = NVL(BAIRRO, 'Distrito Industrial'), CEP = NVL(CEP, '79108000'), "
            "TELEFONE = NVL(TELEFONE, '(67) 3321-4410'), INSCRICAO_ESTADUAL = NVL(INSCRICAO_ESTADUAL, '0010000002') "
            "WHERE CODIGO_EMPRESA = 2");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "EXPEDIDO, OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, USUARIO_INCLUSAO, "
                "DATA_INCLUSAO) VALUES (986, 2, :d, :d, 'F', 1, 'Faturado: nota a transmitir', 1, 0, UPPER(:u), :d)",
                {{"d", NaHora(c, hoje, 8.0)}, {"u", user}});  // today's: the billing screen opens on "Hoje"
  // The total of 1860 is repeated as a literal in the invoice and in the fiscal note, and the
  // three must be changed together.
  c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                "VALOR_TOTAL) VALUES (984601, 2, 984601, 3, :d, 'F', 1, 986, 1, 1, 1860)",
                {{"d", hoje - 2}});
  // Its item, billed: the billing screen lists a load list by the items its orders bill.
  c.Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, QUANTIDADE_FATURAR, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE, EXPEDIDO) "
            "VALUES (9846011, 984601, 984001, 60, 60, 'P', 'L', 1)");
  // Order, invoice and fiscal note all use 984601, so each refers to the others without a lookup.
  // They are dated differently: the order two days ago, the documents yesterday, and the load list
  // today.
  c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, SITUACAO, ORIGEM, VALOR_TOTAL, PESO_BRUTO, "
                "ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (984601, 2, 7014, '1', 'NF', :d, :d, 3, 986, "
                "984601, 1, 1, 'F', 'A', 1860, 96.5, 984601, UPPER(:u), :d)",
                {{"d", hoje - 1}, {"u", user}});
  // Selecting from client 3 copies the name as it stands now, and writes no note when that client
  // is missing. Access key and items are left to SeedTextoNFe, which runs later and covers company
  // 2.
  c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, "
                "VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, USUARIO_CRIACAO, DATA_CRIACAO) "
                "SELECT 984601, 2, 984601, 7014, '1', '55', 'D', 1, :d, 1860, 1, 'A', CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE, "
                "UPPER(:u), :d FROM TALVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = 3",
                {{"d", hoje - 1}, {"u", user}});
}

// Cancelling, voiding, mailing and the EPEC control of company 1: the
// recipient of the authorised note 984401 has an invoice address, a range of
// series 1 was voided last week, and the EPEC control counts the notes sent in
// EPEC still awaiting their authorisation (billing's demo has one) every 5 minutes;
// those notes come from billing's invoices (origin "F"), so the EPEC list's
// "Resolver" regenerates them from their invoices before resolving them.
static void SeedEventosNFe(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  // Limited to EPEC notes that have an invoice, since a note without one has nothing to be
  // regenerated from.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET ORIGEM = 'F' WHERE FORMA_EMISSAO = 4 AND SITUACAO IN ('P', 'D', 'R') "
            "AND SEQUENCIAL_NOTA_SAIDA IS NOT NULL");
  // Fills only an empty recipient. The client may not be tied to its entity yet, and then the
  // client code is used, which for client 984001 is also the number of its entity.
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET ID_ENTIDADE_DEST = (SELECT NVL(CL.ID_ENTIDADE, NS.CODIGO_CLIENTE) "
            "FROM TALVO_MAT.NOTA_SAIDA NS LEFT JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
            "WHERE NS.SEQUENCIAL_NOTA_SAIDA = TALVO_NFE.NOTA_FISCAL.SEQUENCIAL_NOTA_SAIDA) "
            "WHERE ID_NOTA_FISCAL = 984401 AND ID_ENTIDADE_DEST IS NULL");
  // The address hangs on whatever entity the update above has just set, so the order of the two
  // matters; a note still without a recipient gets no address.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
            "SELECT 98441, ID_ENTIDADE_DEST, 'FA', 'nfe@cliente-demo.test' FROM TALVO_NFE.NOTA_FISCAL "
            "WHERE ID_NOTA_FISCAL = 984401 AND ID_ENTIDADE_DEST IS NOT NULL");
  // Mail goes to port 2525 on the local machine, so a mail sent from the demo needs a receiver
  // listening there.
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5, "
            "SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = 2525, EMAIL_REMETENTE = 'nfe@serra-azul.test' "
            "WHERE CODIGO_EMPRESA = 1");
  // Voids five numbers, 9790 to 9794, which lie below note 9841 in the same series and so do not
  // touch it. The time is 0.4 of a day, about 9:36 in the morning, seven days ago.
  c.ExecuteWith("INSERT INTO TALVO_MAT.INUTILIZACAO_NFE (ID_INUTILIZACAO_NFE, CODIGO_EMPRESA, SERIE, NUMERO_INICIAL, "
                "NUMERO_FINAL, MOTIVO, USUARIO_CRIACAO, DATA_CRIACAO, NUMERO_PROTOCOLO, INDICADOR_OPERACAO) "
                "VALUES (TALVO_MAT.SQ_INUTILIZACAO_NFE.NEXTVAL, 1, '1', 9790, 9794, "
                "'Numeração pulada na troca do servidor de faturamento', UPPER(:u), :d, '150260000979001', 1)",
                {{"u", user}, {"d", hoje - 7 + 0.4}});
}

// The CT-e of the managers' CT-e and trip pages, with what their document
// text reads: company 1's trip CT-e of load list 3 (the "Viagem" tab of its
// manager) and a stand-alone CT-e; company 2 (through the service, layout
// 4.00) a stand-alone CT-e and the complement of its value.
static void SeedCTe(db::Connection& c, const std::string& user) {
  // Works on CT-e 1 from SeedGerenciadorEdoc and on 2 to 6 made here, so it must run after that
  // step. SeedViagemCTe in turn needs numbers 5 and 6 from here.
  const double hoje = Hoje(c);
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '4.00' WHERE CODIGO_EMPRESA = 2");
  // The freight component below names material 9190, so the material is ensured first, and kept as
  // it is when already there.
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) SELECT 9190, 'FRETE PESO' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = 9190)");
  c.Execute("INSERT INTO TALVO_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, CODIGO_MATERIAL) "
            "VALUES (9190, 9190)");
  struct Linha {
    // tipo is 1 for the complement, CT-e 4, and 0 for the others. The id is the internal key,
    // while numero is what the document shows: key 3 is CT-e 3201.
    int id, empresa, numero, tipo;
  } const ctes[] = {{2, 1, 3102, 0}, {3, 2, 3201, 0}, {4, 2, 3202, 1}, {5, 1, 3103, 0}, {6, 1, 3104, 0}};
  // All five start alike, in situation 'D' with a cargo of 41200 and a service of 2100. The
  // statements after this one make the difference: the complement drops to 150, and the trip's two
  // are authorised by SeedViagemCTe. Category 1 comes from SeedGerenciadorEdoc.
  for (const Linha& l : ctes)
    c.ExecuteWith("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, "
                  "ID_CATEGORIA_CTE, DATA_EMISSAO, VALOR_TOTAL_CARGA, VALOR_PRESTACAO_SERVICO_TOTAL, FECHADO, "
                  "USUARIO_CRIACAO, TIPO_CTE) VALUES (:id, :e, '1', :n, 'D', 1, :d, 41200, 2100, 1, UPPER(:u), :t)",
                  {{"id", l.id}, {"e", l.empresa}, {"n", l.numero}, {"d", hoje}, {"u", user}, {"t", l.tipo}});
  // The text's values of the four, from their company.
  c.Execute(
      "UPDATE TALVO_FIS.CTE SET VERSAO_MODAL = '4.00', TIPO_AMBIENTE = 2, TIPO_SERVICO = 0, TIPO_IMPRESSAO = 1, "
      "FORMA_EMISSAO = 1, CFOP = '5353', CFOP_DESCRICAO = 'PRESTACAO DE SERVICO DE TRANSPORTE', FORMA_PAGAMENTO = 0, "
      "FUSO_HORARIO = '-04:00', PROCESSO_EMISSAO_CTE = 0, PROCESSO_EMISSAO_CTE_VERSAO = 'TALVO 6.0', MODAL = '01', "
      "REGIME_TRIBUTARIO = 3, VALOR_PRESTACAO_SERV_RECEBER = VALOR_PRESTACAO_SERVICO_TOTAL, "
      "CIDADE_INI_CMUN = 5002704, CIDADE_INI_XMUN = 'CAMPO GRANDE', CIDADE_INI_UF = 'MS', CIDADE_FIM_CMUN = 3550308, "
      "CIDADE_FIM_XMUN = 'SAO PAULO', CIDADE_FIM_UF = 'SP', RETIRA = 1, TOMADOR_PAPEL = 3, "
      "EMITENTE_CNPJ = (SELECT TALVO.SO_NUMERO(E.CGC) FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = "
      "TALVO_FIS.CTE.CODIGO_EMPRESA), EMITENTE_INSCRICAO_ESTADUAL = '283456789', "
      "EMITENTE_RAZAO_SOCIAL = (SELECT E.RAZAO_SOCIAL FROM TALVO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = "
      "TALVO_FIS.CTE.CODIGO_EMPRESA), EMITENTE_LOGRADOURO = 'RUA DAS FLORES', EMITENTE_NUMERO = '100', "
      "EMITENTE_BAIRRO = 'CENTRO', EMITENTE_CIDADE_CODIGO_IBGE = 5002704, EMITENTE_CIDADE = 'CAMPO GRANDE', "
      "EMITENTE_CEP = '79002000', EMITENTE_UF = 'MS', REMETENTE_CNPJ = '22333444000262', "
      "REMETENTE_INSCRICAO_ESTADUAL = '283456789', REMETENTE_RAZAO_SOCIAL = 'SUPERMERCADO BOA COMPRA LTDA', "
      "REMETENTE_LOGRADOURO = 'AV AFONSO PENA', REMETENTE_NUMERO = '2440', REMETENTE_BAIRRO = 'CENTRO', "
      "REMETENTE_CIDADE_CODIGO_IBGE = 5002704, REMETENTE_CIDADE = 'CAMPO GRANDE', REMETENTE_CEP = '79002075', "
      "REMETENTE_UF = 'MS', REMETENTE_PAIS_CODIGO_IBGE = 1058, REMETENTE_PAIS = 'BRASIL', "
      "DESTINATARIO_CNPJ = '22333444000181', DESTINATARIO_INSCRI_ESTADUAL = 'ISENTO', "
      "DESTINATARIO_RAZAO_SOCIAL = 'SUPERMERCADO PAULISTA LTDA', DESTINATARIO_LOGRADOURO = 'AV PAULISTA', "
      "DESTINATARIO_NUMERO = '5000', DESTINATARIO_BAIRRO = 'BELA VISTA', DESTINATARIO_CIDADE_COD_IBGE = 3550308, "
      "DESTINATARIO_CIDADE = 'SAO PAULO', DESTINATARIO_CEP = '01310100', DESTINATARIO_UF = 'SP', "
      "DESTINATARIO_PAIS_CODIGO_IBGE = 1058, DESTINATARIO_PAIS = 'BRASIL', PRODUTO_PREDOMINANTE = 'CARNE BOVINA', "
      "ICMS_SIMPLES_NACIONAL = 0, ICMS_CST = '00', ICMS_BASE_CALCULO = VALOR_PRESTACAO_SERVICO_TOTAL, "
      "ICMS_ALIQUOTA = 12, ICMS_VALOR = VALOR_PRESTACAO_SERVICO_TOTAL * 0.12, MRODO_RNTRC = '12345678', "
      "MRODO_LOTACAO = 0, DEST_NAOCONTRIBUINTE_ICMS = 0 WHERE ID_CTE IN (1, 2, 3, 4, 5, 6)");
  // Each CT-e's access key from its issuer, month and number.
  for (int id : {1, 2, 3, 4, 5, 6}) {
    // Read back from the row, because the update above has just set it from the company's number
    // reduced to digits.
    const db::Value cnpj = c.QueryValue("SELECT EMITENTE_CNPJ FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}});
    const db::Value numero =
        c.QueryValue("SELECT NUMERO_DOCUMENTO FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}});
    const db::Value mes =
        c.QueryValue("SELECT TO_CHAR(DATA_EMISSAO, 'YYMM') FROM TALVO_FIS.CTE WHERE ID_CTE = :id", {{"id", id}});
    // A key has room for exactly fourteen digits of CNPJ. When the company has none, or one of
    // another length, the CT-e is left without a key and the loop goes on.
    if (cnpj.IsNull() || cnpj.AsString().size() != 14) continue;
    char codigo[16];
    // Padded with zeros to eight digits, as a shorter code would shift the fields after it: id 3
    // gives "00031003".
    std::snprintf(codigo, sizeof codigo, "%08d", 31000 + id);
    // The parts stand in the order of the key: state, year and month, CNPJ, model 57, series,
    // number, form of emission and code. State 50 is written in and matches the 'MS' set as the
    // issuer's state above, so an issuer elsewhere needs a change in both places.
    c.ExecuteWith("UPDATE TALVO_FIS.CTE SET CHAVE_ACESSO = :k WHERE ID_CTE = :id",
                  {{"k", fiscal::buildAccessKey({"50", mes.AsString(), cnpj.AsString(), "57", "1",
                                                 db::FormatNumber(numero.AsFloat()), "1", codigo})},
                   {"id", id}});
  }
  // The complement adds 150,00 of freight to CT-e 3201.
  c.Execute("UPDATE TALVO_FIS.CTE SET CHAVE_ACESSO_COMPLEMENTO = (SELECT K.CHAVE_ACESSO FROM TALVO_FIS.CTE K "
            "WHERE K.ID_CTE = 3), VALOR_PRESTACAO_SERVICO_TOTAL = 150, VALOR_PRESTACAO_SERV_RECEBER = 150 "
            "WHERE ID_CTE = 4");
  // Copies the key of CT-e 3, so it must follow the loop that builds the keys; before it, the
  // complement would point at a null.
  c.Execute("INSERT INTO TALVO_FIS.CTE_COMPLEMENTO (ID_CTE_COMPLEMENTO, ID_CTE, CHAVE_ACESSO_COMPLEMENTO) "
            "SELECT 1, 4, CHAVE_ACESSO FROM TALVO_FIS.CTE WHERE ID_CTE = 3");
  // The 150 is the whole value of the complement set just above, held here as its one component.
  c.Execute("INSERT INTO TALVO_FIS.CTE_COMPLEMENTO_COMPONENTE (ID_CTE_COMPLEMENTO_COMPONENTE, ID_CTE_COMPLEMENTO, "
            "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) VALUES (1, 1, 9190, 150)");
  // CT-e 4 is missing from the list because its value was entered as a complement component and
  // not as a service component.
  for (int id : {1, 2, 3, 5, 6}) {
    // One component carries the full service price, so the components add up to the total: 1850
    // for CT-e 1 and 2100 for the other four.
    c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, "
                  "ID_CTE_COMPONENTE_TRANSPORTE, VALOR) SELECT :id, :id, 9190, VALOR_PRESTACAO_SERVICO_TOTAL "
                  "FROM TALVO_FIS.CTE WHERE ID_CTE = :id",
                  {{"id", id}});
    // The same 12000 is used by SeedViagemCTe as the delivered quantity of the freight letters, so
    // those show no loss against the cargo.
    c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE_MEDIDA, TIPO_MEDIDA, "
                  "QUANTIDADE) VALUES (:id, :id, '01', 'KG', 12000)",
                  {{"id", id}});
    // The trip's CT-e 3103 and 3104 take the trip's driver (below).
    if (id < 5)
      c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) "
                    "VALUES (:id, :id, 'ANTONIO SILVA', '123.456.789-09')",
                    {{"id", id}});
  }
}

// "Desfazer Faturamento" of company 1: load list 987 billed yesterday, its
// two notes still in typing. Both exits used retained ICMS-ST of purchase
// 93002's item (100 units: 30 and 20), so undoing note 7021 alone leaves 80
// available to note 7022. The commitment term's template is set (its printing
// says not available until the printed documents are installed).
static void SeedDesfazerFaturamento(db::Connection& c, const std::string& user) {
  // Builds a complete billed load list with two orders, two invoices and two notes. It must run
  // before SeedTextoNFe, which gives these notes their items, recipient data and access keys.
  const double hoje = Hoje(c);
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET ID_DOCUMENTO_TERMO_COMPROMISSO = 1 WHERE CODIGO_EMPRESA = 1");
  c.ExecuteWith("INSERT INTO TALVO_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
                "EXPEDIDO, OBSERVACOES, SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, USUARIO_INCLUSAO, "
                "DATA_INCLUSAO) VALUES (987, 1, :d, :d, 'F', 1, 'Faturado: desfazer o faturamento', 1, 0, UPPER(:u), :d)",
                {{"d", hoje - 1 + 9.0 / 24}, {"u", user}});
  struct Nota {
    // seq keys the order, the invoice, the fiscal note and the retained-tax row of one billing, so
    // undoing it can be followed through a single number.
    int seq, numero, cliente;
    // usadas are the units of the purchase that this exit consumed, 30 and 20 of the 100 entered
    // at the end of this function.
    double valor, usadas;
  } const notas[] = {{98701, 7021, 3, 2140.80, 30}, {98702, 7022, 4, 1315.25, 20}};
  // Becomes the loading position, 1 for note 7021 and 2 for note 7022.
  int ordem = 0;
  for (const Nota& n : notas) {
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, VALOR_TOTAL) VALUES (:s, 1, :s, :c, :d, 'F', 1, 987, :o, 1, :v)",
                  {{"s", n.seq}, {"c", n.cliente}, {"d", hoje - 2}, {"o", ++ordem}, {"v", n.valor}});
    // The invoice has situation 'G', unlike the 'F' of the other billed lists in these seeds,
    // while its fiscal note below is in 'D'.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, SITUACAO, ORIGEM, VALOR_TOTAL, PESO_BRUTO, "
                  "ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:s, 1, :n, '1', 'NF', :d, :d, :c, 987, "
                  ":s, 1, 1, 'G', 'A', :v, 88.4, :s, UPPER(:u), :d)",
                  {{"s", n.seq}, {"n", n.numero}, {"d", hoje - 1}, {"c", n.cliente}, {"v", n.valor}, {"u", user}});
    // Recipient name and code come from the client row; if the client is missing, the invoice
    // stands without its fiscal note.
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, "
                  "VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "SELECT :s, 1, :s, :n, '1', '55', 'D', 1, :d, :v, 1, 'A', CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE, "
                  "UPPER(:u), :d FROM TALVO_FIN.CLIENTE CL WHERE CL.CODIGO_CLIENTE = :c",
                  {{"s", n.seq}, {"n", n.numero}, {"d", hoje - 1}, {"v", n.valor}, {"c", n.cliente}, {"u", user}});
    // Here :u is the number of units used, whereas in the statements above it is the user name.
    // Both rows state 50 available, which is 100 - 30 - 20, the balance after the two exits.
    c.ExecuteWith("INSERT INTO TALVO_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_SAIDA, "
                  "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS) "
                  "VALUES (:s, :s, 93002, 1001, :u, 50)",
                  {{"s", n.seq}, {"u", n.usadas}});
  }
  // The purchased quantity behind that balance. It has to agree with the units above: with 120
  // here, the rows would have to say 70 available.
  c.Execute("INSERT INTO TALVO_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
            "QUANTIDADE) VALUES (93003, 93002, 1001, 100)");
}

// What the freight letters and the fuelling orders of the trip of load list 3 print: the trip's
// tractor (its plate town and diesel), the CT-e's driver on the trip too, and four
// fuelling orders at a filling station, of which two print ("Documentos", "Abastecimento
// Viagem"): 300 litres and a fill-up; the third was cancelled, the fourth turned into an
// inbound invoice.
static void SeedAbastecimentoViagem(db::Connection& c) {
  // Ensured before the tractor update that names material 9191 as its fuel.
  c.Execute("INSERT INTO TALVO_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) SELECT 9191, 'OLEO DIESEL S10' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_MAT.MATERIAL WHERE CODIGO_MATERIAL = 9191)");
  // A brand already on record is kept, while plate town and fuel are overwritten.
  c.Execute("UPDATE TALVO_FRO.EQUIPAMENTO SET MARCA = NVL(MARCA, 'VOLVO'), CIDADE_PLACA = 'Campo Grande', "
            "CODIGO_MATERIAL_COMBUSTIVEL = 9191 WHERE CODIGO_EQUIPAMENTO = 1");
  // The trip was created without a vehicle; vehicle 1 is the tractor completed just above.
  c.Execute("UPDATE TALVO_FIS.CTE_VIAGEM SET CODIGO_VEICULO = 1 WHERE ID_CTE_VIAGEM = 1");
  // The same driver that SeedCTe puts on CT-e 1, 2 and 3, now on the trip itself.
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_MOTORISTA (ID_CTE_VIAGEM_MOTORISTA, ID_CTE_VIAGEM, NOME, CPF) "
            "VALUES (1, 1, 'ANTONIO SILVA', '12345678909')");
  // The second entity is the manager who signs the fuelling orders as ID_ENTIDADE_GERENTE; it has
  // no document number, which is stored as a null.
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, CIDADE, UF, ATIVA) VALUES "
            "(9192, 'AUTO POSTO RODOVIA LTDA', '44.555.666/0001-81', 'Campo Grande', 'MS', 1), "
            "(9193, 'MARCOS GERENTE DE FROTA', NULL, 'Campo Grande', 'MS', 1)");
  // Supplier and entity share the number 9192, so the orders below can name the station by its
  // supplier code.
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CIDADE, UF) "
            "VALUES (9192, 9192, 'AUTO POSTO RODOVIA LTDA', 'Campo Grande', 'MS')");
  // Two forms of quantity are shown: a fixed number of litres with COMPLETAR_TANQUE at 0, or a
  // full tank with the flag at 1 and a null quantity. A cancelled order is recognised by its user
  // and date, an invoiced one by the entry invoice it names, here purchase 93002.
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_ABASTECIMENTO (CODIGO_ORDEM_ABASTECIMENTO, ID_CTE_VIAGEM, "
            "CODIGO_FORNECEDOR, ID_ENTIDADE_GERENTE, COMPLETAR_TANQUE, QUANTIDADE, USUARIO_CANCELAMENTO, "
            "DATA_CANCELAMENTO, SEQUENCIAL_NOTA_ENTRADA) VALUES "
            "(1, 1, 9192, 9193, 0, 300, NULL, NULL, NULL), (2, 1, 9192, 9193, 1, NULL, NULL, NULL, NULL), "
            "(3, 1, 9192, 9193, 0, 150, 'FROTA', SYSDATE, NULL), (4, 1, 9192, 9193, 0, 200, NULL, NULL, 93002)");
}

// The trip of load list 3 on company 1's "Viagem" tab: beside CT-e 3101 in typing (for
// "Desfazer Manifestação" and "Observações"), CT-e 3103 and 3104, authorised and
// subcontracted to outside carriers, with their freight letters (3103's trip order has a
// CIOT registration, 3104's none). The issuer insures 3103's cargo at insurer 1, whose
// endorsement service scripts/demo starts on loopback (talvo-fake-averbacao, port 18096):
// "Averbar Seguro" endorses it; 3104 was endorsed before ("Aut").
static void SeedViagemCTe(db::Connection& c) {
  // Needs trip 1 from SeedGerenciadorEdoc and CT-e 5 and 6 from SeedCTe, because it links and
  // updates those rows and does not create them.
  const double hoje = Hoje(c);
  struct Linha {
    // cte is the internal key, 5 for CT-e 3103 and 6 for 3104. subcontratado is the entity id of
    // the outside carrier, not a supplier code.
    int cte, pedido, nota, subcontratado;
    double adiantamento, agregado, total, pedagio, seguro, inss, sest;
    // A null pointer stands for a trip order without registration and is turned into a database
    // null at the insert.
    const char* ciot;
  } const linhas[] = {{5, 2106, 2002, 14, 800, 1600, 1500, 120, 35.5, 110, 16.5, "000123456789"},
                      {6, 2107, 2003, 15, 500, 1200, 1100, 80, 0, 0, 0, nullptr}};
  for (const Linha& l : linhas) {
    // :c is both the CT-e and the key of its trip link, so CT-e 5 has link 5. The update below and
    // the insurance rows further on use that equality in place of a lookup.
    c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, "
                  "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, REGISTRO_CIOT, CARTA_FRETE_SEGURO_VALOR, "
                  "CARTA_FRETE_PEDAGIO_VALOR, VALOR_INSS_SUBCONTRATADO, VALOR_SEST_SENAT_SUBCONTRATADO, "
                  "VALOR_IRRF_SUBCONTRATADO) VALUES (:c, 1, :c, :p, :n, :ciot, :seg, :ped, :inss, :sest, 0)",
                  {{"c", l.cte}, {"p", l.pedido}, {"n", l.nota}, {"ciot", l.ciot ? db::Value(l.ciot) : db::Value()},
                   {"seg", l.seguro}, {"ped", l.pedagio}, {"inss", l.inss}, {"sest", l.sest}});
    // Moves the CT-e from typing to authorised and fills what follows from it: a protocol ending
    // in the padded id ("00005" for CT-e 5), the time, the link to the trip and a short XML
    // holding the document number. SeedCTe dates these CT-e today, so the time comes from the
    // first branch, which keeps it within the day so far.
    c.ExecuteWith("UPDATE TALVO_FIS.CTE SET SITUACAO = 'A', NUMERO_PROTOCOLO = '1502600000' || LPAD(ID_CTE, 5, '0'), "
                  "DATA_AUTORIZACAO = CASE WHEN DATA_EMISSAO >= :hoje THEN DATA_EMISSAO + :f ELSE DATA_EMISSAO + 0.3 END, "
                  "ID_CTE_VIAGEM_PEDIDO = :c, SUBCONTRATADO_ID_ENTIDADE = :s, "
                  "SUBCONTRATADO_ADIANTAMENTO = :a, ARQUIVO_CTE = '<cteProc versao=\"4.00\"><CTe><infCte><ide><nCT>' "
                  "|| NUMERO_DOCUMENTO || '</nCT></ide></infCte></CTe></cteProc>' WHERE ID_CTE = :c",
                  {{"c", l.cte}, {"s", l.subcontratado}, {"a", l.adiantamento}, DataParam("hoje", hoje),
                   {"f", NoDiaDeHoje(c, 0.3)}});
    // The freight letter takes the CT-e's id as its own key. The delivered 12000 equals the cargo
    // quantity written by SeedCTe.
    c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_CARTA_FRETE (SEQUENCIAL_CARTA_FRETE, ID_CTE, VALOR_SUBCONTRATACAO, "
                  "TOTAL_SUBCONTRATACAO, QUANTIDADE_ENTREGUE, PERCENTUAL_TOLERANCIA, TIPO_TOLERANCIA, OUTROS_DESCONTOS) "
                  "VALUES (:c, :c, :v, :t, 12000, 0.5, 'P', 0)",
                  {{"c", l.cte}, {"v", l.agregado}, {"t", l.total}});
  }
  // The letter's inbound invoice comes from the subcontractor's supplier row.
  c.Execute("INSERT INTO TALVO_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
            "SELECT 14, 14, NOME FROM TALVO_VEN.ENTIDADE WHERE ID_ENTIDADE = 14 "
            "AND NOT EXISTS (SELECT 1 FROM TALVO_MAT.FORNECEDOR WHERE ID_ENTIDADE = 14 OR CODIGO_FORNECEDOR = 14)");
  // The insurer must exist before the insurance rows, which refer to it as 1. Its login is the one
  // the demo's endorsement service is called with.
  c.Execute("INSERT INTO TALVO_FIS.SEGURADORA (ID_SEGURADORA, NOME, CNPJ, UTILIZA_WEB_SERVICE, CODIGO_ATM, "
            "USUARIO_WEB_SERVICE, SENHA_WEB_SERVICE, BO_ENVIAR_AVERBACAO_PENDENTE, NUMERO_DIA_ENVIO) "
            "VALUES (1, 'SEGURADORA BRASIL CARGAS', '33444555000343', 1, 'ATM-DEMO', 'frig.demo', 'demo', 1, 5)");
  // This insurance has no endorsement fields, which leaves CT-e 3103 waiting for one. The cargo
  // value repeats the 41200 of the CT-e itself.
  c.Execute("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, "
            "NUMERO_APOLICE, VALOR_CARGA, ID_SEGURADORA) VALUES (5, 5, 4, 'SEGURADORA BRASIL', 'AP-2026-01', 41200, 1)");
  // The endorsed counterpart for CT-e 3104. Creator and issue date are read from the CT-e, and
  // 0.35 of a day puts the endorsement after the authorisation at 0.3.
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL_SEGURO, NOME_SEGURADORA, "
                "NUMERO_APOLICE, VALOR_CARGA, ID_SEGURADORA, SITUACAO_AVERBACAO, ORIGEM_AVERBACAO, NUMERO_AVERBACAO, "
                "USUARIO_AVERBACAO, DATA_AVERBACAO) SELECT 6, 6, 4, 'SEGURADORA BRASIL', 'AP-2026-01', 41200, 1, 'A', "
                "'A', '060000000009001', USUARIO_CRIACAO, CASE WHEN DATA_EMISSAO >= :hoje THEN DATA_EMISSAO + :f "
                "ELSE DATA_EMISSAO + 0.35 END FROM TALVO_FIS.CTE WHERE ID_CTE = 6",
                {DataParam("hoje", hoje), {"f", NoDiaDeHoje(c, 0.35)}});
  // The endorsement number is held twice, here and in the insurance row, and has to be the same in
  // both; for trip link 5 it is still null in either place.
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO_SEGURO (ID_CTE_VIAGEM_PEDIDO_SEGURO, ID_CTE_VIAGEM_PEDIDO, "
            "ID_SEGURADORA, NUMERO_AVERBACAO) VALUES (5, 5, 1, NULL), (6, 6, 1, '060000000009001')");
  SeedAbastecimentoViagem(c);
}

// What follows a load list's send: carrier 1 (the load lists' carrier) is
// mailed from its template, and client 1 gets each invoice's expedition file
// in its registered layout 1 (";" text) with the boxes read for the invoice.
static void SeedEmailsAposEnvio(db::Connection& c) {
  // Fills only companies without a sender address. Companies 5 and 6 are created later and bring
  // their own.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET MAIL_FATURAMENTO_SAIDA = 'faturamento@serraazul.com.br' "
            "WHERE MAIL_FATURAMENTO_SAIDA IS NULL");
  c.Execute("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
            "VALUES (9470, 'E-mail da transportadora', 'faturamento@serraazul.com.br')");
  // The names between "<" and ">" are stored as they stand; nothing in this seed replaces them.
  // The parameter :m holds the whole body, with its line ends as carriage return and line feed.
  c.ExecuteWith("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
                "VALUES (9470, 9470, 'Carga do romaneio <sequencial_romaneio> - placa <placa_veiculo>', :m)",
                {{"m", std::string("Prezados, <razao_social_transportadora>:\r\n\r\nA <razao_social_empresa> "
                                   "liberou o romaneio <sequencial_romaneio> (placa <placa_veiculo>) com as notas:\r\n\r\n"
                                   "<lista_dados_notas>\r\nAtenciosamente, expedição.")}});
  // The flag and the template are set together on carrier 1, after template 9470 has been written;
  // other carriers keep their settings.
  c.Execute("UPDATE TALVO_VEN.TRANSPORTADORA SET ENVIAR_EMAIL_TRANSPORTADORA = 1, ID_AUTO_TEXTO = 9470 "
            "WHERE SEQUENCIAL_TRANSPORTADORA = 1");
  c.Execute("INSERT INTO TALVO_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
            "(98011, 9801, 'CO', 'logistica@rotapantanal.com.br'), (98012, 9801, 'FA', 'cte@rotapantanal.com.br')");

  // Process 7 may exist already and is then kept, with its own sender. The template below is
  // attached to number 7 in either case.
  c.Execute("INSERT INTO TALVO.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT) "
            "SELECT 7, 'Arquivo da expedição', 'expedicao@serraazul.com.br' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO.PROCESSO_NOTIFICACAO WHERE ID_PROCESSO_NOTIFICACAO = 7)");
  c.Execute("INSERT INTO TALVO.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) VALUES (9471, 7, "
            "'Arquivo de expedição do pedido <NUMERO_PEDIDO>', "
            "'Segue em anexo o arquivo da expedição do pedido <NUMERO_PEDIDO>, lido na saída das caixas.')");
  // Without a WHERE, this reaches every parameter row that exists now. SeedNFSeServicos adds
  // companies 5 and 6 afterwards and therefore names template 9471 in its own insert.
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET ID_AUTO_TEXTO_EXPED_FAT_EMAIL = 9471");
  // The registry's layouts: 1 ";" text (client 1's), 2 fixed width (inactive), 3 a reception layout.
  c.Execute("UPDATE TALVO_VEN.LAYOUT_ARQUIVO_EXP_REC SET FORMATO = DECODE(ID_LAYOUT_ARQUIVO_EXP_REC, 1, 'P', 2, 'F', 'T')");
  struct Campo {
    int layout;
    // formato is the picture for numbers and dates and may be empty. For TEXTO_FIXO_1 it holds the
    // fixed text itself.
    const char *campo, *formato;
  } const campos[] = {{1, "NUMERO_NOTA", "000000000"},  {1, "EMISSAO_NOTA", "yyyymmdd"},
                      {1, "CNPJ_EMITENTE", ""},         {1, "CODIGO_PRODUTO", ""},
                      {1, "DESCRICAO_PRODUTO", ""},     {1, "NUMERO_CAIXA", ""},
                      {1, "PESO_LIQUIDO", "99990,000"}, {1, "PRODUCAO_CAIXA", "yyyymmdd"},
                      {1, "HORA_EXPEDICAO", "DD/MM/YYYY HH24:MI"}, {1, "TEXTO_FIXO_1", "SERRA AZUL"},
                      {2, "NUMERO_CAIXA", "XXXXXXXXXXXX"}, {2, "PESO_LIQUIDO", "0000000,000"}};
  // One counter runs through both layouts: the ten fields of layout 1 get 1 to 10, and the two of
  // layout 2 get 11 and 12. Within each layout the order is still that of the list above, so a
  // field is placed by its position there.
  int ordem = 0;
  for (const Campo& f : campos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, "
                  "CAMPO, FORMATO, ORDEM) VALUES (TALVO_VEN.SQ_LAYOUT_EXP_REC_CAMPOS.NEXTVAL, :l, :c, :f, :o)",
                  {{"l", f.layout}, {"c", f.campo}, {"f", f.formato}, {"o", ++ordem}});
  // The boxes read for the orders of client 1's authorised invoices on load lists, three per order.
  std::vector<double> pedidos;
  {
    // Orders that already have boxes are left out, so those read elsewhere in the demo are not
    // doubled. DISTINCT matters because one order can have several invoices. The list is complete
    // before the first insert, which would otherwise change what the NOT EXISTS sees.
    auto st = c.Prepare(
        "SELECT DISTINCT NS.SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA NS "
        "  JOIN TALVO_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
        " WHERE NS.CODIGO_CLIENTE = 1 AND NF.SITUACAO = 'A' AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL "
        "   AND NS.SEQUENCIAL_PEDIDO IS NOT NULL "
        "   AND NOT EXISTS (SELECT 1 FROM TALVO_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO) "
        " ORDER BY NS.SEQUENCIAL_PEDIDO");
    while (st.Step()) pedidos.push_back(st.Column(0).AsFloat());
  }
  const double hoje = Hoje(c);
  // Counts over all orders and is not reset, so box numbers stay unique: the first order has
  // 947001 to 947003, the second starts at 947004.
  int caixa = 0;
  for (double pedido : pedidos)
    for (int k = 0; k < 3; ++k) {
      ++caixa;
      // Values vary with the counter: weights cycle through five steps, 19.5 for box 1 and 18.5
      // for box 5, and the reading times lie one hour apart from nine o'clock yesterday. The lot
      // code is "L" with the day number of the production date, six days ago. The item is 0, as
      // these boxes belong to no order item, and the product is the lowest in the table.
      c.ExecuteWith("INSERT INTO TALVO_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                    "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, ID_LOTE, NUMERO_CAIXA, QUANTIDADE, PESO, PESO_EMBALAGEM, "
                    "DATA_PRODUCAO, DATA_MOVIMENTACAO) VALUES (TALVO_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, 0, :pd, "
                    "(SELECT MIN(SEQUENCIAL_PRODUTO) FROM TALVO_VEN.PRODUTO), :lote, :cx, 1, :peso, 0.45, :prod, :mov)",
                    {{"pd", pedido}, {"lote", "L" + std::to_string(static_cast<long long>(hoje) - 6)},
                     {"cx", "94" + std::to_string(7000 + caixa)}, {"peso", 18.5 + caixa % 5}, {"prod", hoje - 6},
                     {"mov", hoje - 1 + (8 + caixa) / 24.0}});
    }
}

// Service invoices in typing for the NFS-e page, both through the demo's
// document-manager service: company 5 in Talmiro, whose RPS has the city's own
// layout (two receivable titles give two FATURA blocks), and company 6 in
// Campo Grande, with the general layout.
static void SeedNFSeServicos(db::Connection& c, const std::string& user) {
  // Runs after SeedEmailsAposEnvio, since the new companies' parameters name template 9471, which
  // is written there.
  const double hoje = Hoje(c);
  struct Empresa {
    int codigo;
    const char *nome, *cnpj, *cidade, *uf;
    // The municipality code is given directly and not looked up by town name, as SeedTextoNFe does
    // for companies 1 and 2.
    int municipio;
  } const empresas[] = {{5, "Serra Azul Serviços Frigoríficos Ltda", "11222333000343", "TALMIRO", "SP", 3554102},
                        {6, "Serra Azul Armazéns Gerais Ltda", "11222333000424", "Campo Grande", "MS", 5002704}};
  for (const Empresa& e : empresas) {
    // One number fills both CNPJ and CGC, and one name both the legal and the trade name, so no
    // later step has to copy one into the other.
    c.ExecuteWith("INSERT INTO TALVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CGC, CIDADE, UF, "
                  "RAMO_ATIVIDADE, CODIGO_MUNICIPIO, INSCRICAO_MUNICIPAL, EMAIL_FINANCEIRO, MAIL_FATURAMENTO_SAIDA) "
                  "VALUES (:e, :n, :n, :cnpj, :cnpj, :cidade, :uf, 'SERV', :m, '4455667', "
                  "'financeiro@serraazul.com.br', 'faturamento@serraazul.com.br')",
                  {{"e", e.codigo}, {"n", e.nome}, {"cnpj", e.cnpj}, {"cidade", e.cidade}, {"uf", e.uf},
                   {"m", e.municipio}});
    // Links the demo's user to the new company; the test for an existing row lets the link be
    // there already.
    c.ExecuteWith("INSERT INTO TALVO.EMPRESA_USUARIO (USERNAME, CODIGO_EMPRESA) SELECT UPPER(:u), :e FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO.EMPRESA_USUARIO WHERE USERNAME = UPPER(:u) AND CODIGO_EMPRESA = :e)",
                  {{"u", user}, {"e", e.codigo}});
    // The service series '1' is the series the notes below are issued in.
    c.ExecuteWith("INSERT INTO TALVO_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE, SERIE_NFSE, "
                  "ID_AUTO_TEXTO_EXPED_FAT_EMAIL) VALUES (:e, 1, '1', 9471)",
                  {{"e", e.codigo}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE, EDOC_HOST, "
                  "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, QTD_DIAS_NOTIFICACAO) "
                  "VALUES (:e, 'M', 2, '127.0.0.1', 18095, 'SERRAAZUL', 'edoc', 'demo', '|', 30)",
                  {{"e", e.codigo}});
  }
  struct Nfse {
    // titulos is how many receivables the note's value is split into, two for note 501 and one for
    // note 502.
    int id, empresa, numero, titulos;
    const char* servico;
    double valor;
  } const notas[] = {{985001, 5, 501, 2, "Armazenagem em câmara frigorífica - dezembro", 4800},
                     {985002, 6, 502, 1, "Classificação e tipificação de carcaças", 1250.4}};
  for (const Nfse& n : notas) {
    // The recipient is client 1, copied from its row. ESPECIE 'NFSE' tells these apart from the
    // product notes, and no model is given for them.
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, VALOR_TOTAL, "
                  "TIPO_DOCUMENTO, ORIGEM, ESPECIE, ID_ENTIDADE_DEST, NOME_DEST, CNPJ_CPF_DEST, LOGRADOURO_DEST, "
                  "MUNICIPIO_DEST, UF_DEST, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "SELECT :id, :e, :id, :n, '1', 'D', 1, :d, :v, 1, 'A', 'NFSE', CL.CODIGO_CLIENTE, CL.RAZAO_SOCIAL, "
                  "CL.CGC, CL.ENDERECO, CL.CIDADE, CL.UF, UPPER(:u), :d FROM TALVO_FIN.CLIENTE CL "
                  "WHERE CL.CODIGO_CLIENTE = 1",
                  {{"id", n.id}, {"e", n.empresa}, {"n", n.numero}, {"d", hoje}, {"v", n.valor}, {"u", user}});
    // Same key as the fiscal note, so the receivables and the item can refer to either by one id.
    // Unlike the product invoices it has no order and no load list.
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SITUACAO, ORIGEM, VALOR_TOTAL, ID_NOTA_FISCAL, "
                  "CODIGO_ATIVIDADE_SERVICO, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:id, :e, :n, '1', 'NFSE', :d, :d, 1, 'F', 'A', :v, :id, '1401', UPPER(:u), :d)",
                  {{"id", n.id}, {"e", n.empresa}, {"n", n.numero}, {"d", hoje}, {"v", n.valor}, {"u", user}});
    // The whole service is one item of quantity 1 at the note's value, so item and header agree
    // without a sum.
    c.ExecuteWith("INSERT INTO TALVO_NFE.ITEM_NOTA_FISCAL (ID_ITEM_NOTA_FISCAL, ID_NOTA_FISCAL, NUMERO_ITEM, DESCRICAO, "
                  "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ISS, ALIQUOTA_PIS, CFOP) "
                  "VALUES (TALVO_NFE.SQ_ITEM_NOTA_FISCAL.NEXTVAL, :id, 1, :s, 1, :v, :v, 5, 0.65, '5933')",
                  {{"id", n.id}, {"s", n.servico}, {"v", n.valor}});
    // Counts from 1, because t also forms the title's key and number: note 985001 gives keys
    // 9850011 and 9850012, numbered 501/1 and 501/2.
    for (int t = 1; t <= n.titulos; ++t) {
      // Titles fall due 30 days apart, the first in 30 days. The value is shared equally and
      // rounded to cents: 4800 in two gives 2400.00 each, and 1250.40 stays whole. A value that
      // does not divide into cents would need its remainder placed on one of the titles.
      c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                    "DATA_VENCIMENTO, VALOR) VALUES (:s, :e, :num, :venc, :v)",
                    {{"s", n.id * 10 + t}, {"e", n.empresa}, {"num", std::to_string(n.numero) + "/" + std::to_string(t)},
                     {"venc", hoje + 30 * t}, {"v", std::round(n.valor / n.titulos * 100) / 100}});
      // The relation row is what connects a title to its invoice, as the title itself holds no
      // invoice key.
      c.ExecuteWith("INSERT INTO TALVO_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                    "SEQUENCIAL_NOTA_SAIDA) VALUES (:s, :id)",
                    {{"s", n.id * 10 + t}, {"id", n.id}});
    }
  }
}

// The order of the steps is part of the design: parameters come before the updates on them, and
// orders and invoices before SeedTextoNFe, which completes the notes it finds and gives them keys.
// The note's XML and events follow, as they read that key. CT-e come before the trip that uses
// them, and the mail templates before the service companies that name them.
void SeedDocuments(db::Connection& c, const std::string& user) {
  (void)user;
  // The company number as the e-document parameters read it.
  c.Execute("UPDATE TALVO_FIS.EMPRESA SET CGC = CNPJ WHERE CGC IS NULL");
  // Company 1 talks to the tax authority through the engine in process (its
  // settings file, nfeConfig.ini, lies beside talvo-host); the document-manager
  // service's address is kept for a switch to MENSAGEIRO 'M'.
  c.Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE, EDOC_HOST, "
            "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO) VALUES (1, 'N', 2, '127.0.0.1', 8080, 'SERRAAZUL', 'edoc')");

  // Two of the demo clients were looked up today: their replies are served from the cache for a day.
  struct Cache {
    const char *cnpj, *ie, *uf, *situacao, *nome, *rua, *numero, *bairro, *cMun, *cidade, *cep;
  } const linhas[] = {
      {"22333444000262", "283456789", "MS", "1", "SUPERMERCADO BOA COMPRA LTDA", "AV AFONSO PENA", "2440", "CENTRO",
       "5002704", "CAMPO GRANDE", "79002075"},
      {"33444555000181", "283987654", "MS", "0", "ACOUGUE DOIS IRMAOS ME", "R HAYEL BON FAKER", "1115",
       "JARDIM AMERICA", "5003702", "DOURADOS", "79824030"},
  };
  // CNPJ and state are stored as columns beside the XML and come from the same record, so the
  // columns that find a reply and the reply's own content cannot differ.
  for (const Cache& l : linhas)
    c.ExecuteWith("INSERT INTO TALVO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:cnpj, :uf, :xml)",
                  {{"cnpj", l.cnpj},
                   {"uf", l.uf},
                   {"xml", RetornoCadastro(l.cnpj, l.ie, l.uf, l.situacao, l.nome, l.rua, l.numero, l.bairro, l.cMun,
                                           l.cidade, l.cep)}});
  // Creates the parameter rows of companies 2 and 4, which the next step already updates.
  SeedParametrosEdoc(c);
  SeedGerenciadorEdoc(c, user);
  // A note in typing whose key repeats its number as the numeric code would be refused by the
  // tax authority: it gets a key of its own with the text rows (it was never sent).
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET CHAVE_ACESSO = NULL WHERE SITUACAO = 'D' AND CODIGO_EMPRESA IN (1, 2) "
            "AND SUBSTR(CHAVE_ACESSO, 36, 8) = LPAD(TO_CHAR(NUMERO_DOCUMENTO), 8, '0')");
  // Before the text rows: the note of the shipped order and company 2's note get them too.
  SeedTransferenciaCaixas(c, user);
  // Comes after the transfer step because its order bills a product created there.
  SeedEnvioServico(c, user);
  // Placed before the text rows so that notes 7021 and 7022 also receive items and access keys.
  SeedDesfazerFaturamento(c, user);
  // Sees only the notes present now. A product note of company 1 or 2 added by a later step would
  // stay without key, recipient data and totals.
  SeedTextoNFe(c);
  // That note as the tax authority authorised it, under the key the text rows gave it.
  const db::Value chave = c.QueryValue("SELECT CHAVE_ACESSO FROM TALVO_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 984401");
  // The key stands twice, in the Id attribute behind "NFe" and in the protocol, and both are taken
  // from the note. Number 9841, total 2890.45 and the protocol number are literals that repeat the
  // rows written by SeedTransferenciaCaixas, so a change there must be made here too.
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
      "<NFe><infNFe Id=\"NFe" + chave.AsString() + "\" versao=\"4.00\"><ide><cUF>50</cUF><mod>55</mod><serie>1</serie>"
      "<nNF>9841</nNF><tpNF>1</tpNF><tpAmb>2</tpAmb></ide><emit><CNPJ>11222333000181</CNPJ>"
      "<xNome>Frigorifico Serra Azul Ltda</xNome><UF>MS</UF></emit><total><ICMSTot><vNF>2890.45</vNF></ICMSTot></total>"
      "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>" + chave.AsString() +
      "</chNFe><nProt>150260000984401</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
      "</protNFe></nfeProc>";
  // The same text goes into both columns, so whichever of them is read shows the authorised
  // document.
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET XML_NFE = :x, ARQUIVO_NFE = :x WHERE ID_NOTA_FISCAL = 984401",
                {{"x", xml}});
  // Uses note 984401 for the recipient's mail address, so it follows the steps that create and
  // complete it.
  SeedEventosNFe(c, user);
  SeedCTe(c, user);
  // Authorises and links CT-e 5 and 6, which the call before it has just created in typing.
  SeedViagemCTe(c);
  SeedEmailsAposEnvio(c);
  SeedNFSeServicos(c, user);
}

}  // namespace database::demo

namespace database {

void BuildDemoMasterDatabase(const std::string& path) {
  // Stands outside the try on purpose of order: the handler below deletes the file, and a database
  // that was there before the call must not reach it.
  if (std::filesystem::exists(path)) throw std::runtime_error("the file already exists: " + path);
  try {
    // The connection variable belongs to the try block, so it is out of scope before the handler
    // starts removing the files.
    auto c = db::Connection::Create(path);
    LoadSchema(*c);
    // The schema is loaded before this point; the transaction covers only the rows, which become
    // visible together at the commit.
    c->StartTransaction();
    // Gives the master database the same two product keys as the demo database, so that an order
    // item here names a product known there.
    demo::ProdutosTransferencia(*c);
    c->Execute("INSERT INTO TALVO_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES "
               "(984003, 'Casa de Carnes Matriz Ltda', 'Campo Grande', 'MS')");
    // Order 984901 and its client 984003 use numbers not taken by the transfer seeds of the demo
    // database, so an order found by this number can only be the master's.
    c->Execute("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
               "DATA_EMISSAO, SITUACAO) VALUES (984901, 1, 984901, 984003, TRUNC(SYSDATE) - 1, 'A')");
    // Item keys follow the same pattern as in the demo database, the order's number times ten plus
    // a position.
    c->Execute("INSERT INTO TALVO_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
               "QUANTIDADE, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE) VALUES (9849011, 984901, 984001, 40, 'P', 'L'), "
               "(9849012, 984901, 984002, 40, 'P', 'L')");
    c->Commit();
  } catch (...) {
    // With an error code the removal reports problems without throwing, so a side file that was
    // never created cannot replace the exception that brought the code here.
    std::error_code ec;
    // Removes the database together with its side files. A half-built file left behind would make
    // the next call stop at the existence test above.
    for (const char* suffix : {"", "-wal", "-shm", "-seq"}) std::filesystem::remove(path + suffix, ec);
    // The caller still receives the original error after the clean-up.
    throw;
  }
}

}  // namespace database
