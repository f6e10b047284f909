// Electronic documents and the taxpayer-registry cache.
#include <cmath>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

// A registry reply as the tax authority gives it (retConsCad 2.00, one registration).
std::string RetornoCadastro(const std::string& cnpj, const std::string& ie, const std::string& uf,
                            const std::string& situacao, const std::string& nome, const std::string& rua,
                            const std::string& numero, const std::string& bairro, const std::string& cMun,
                            const std::string& cidade, const std::string& cep) {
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
  const double hoje = std::floor(c.SysDate());
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 1 WHERE CODIGO_EMPRESA IN (1, 2)");
  c.Execute("UPDATE TALVO_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 4");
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
  std::vector<int> clientes;
  {
    // Clients without a credit limit: these billed orders must not eat another load list's credit.
    auto st = c.Prepare("SELECT CODIGO_CLIENTE FROM TALVO_FIN.CLIENTE WHERE NVL(LIMITE_CREDITO, 0) = 0 "
                        "AND NVL(LIMITE_PEDIDO, 0) = 0 ORDER BY CODIGO_CLIENTE");
    while (clientes.size() < 3 && st.Step()) clientes.push_back(static_cast<int>(st.Column(0).AsInteger()));
  }
  struct Nota {
    int seq, numero;
    double quantidade, preco;
  } const notas[] = {{2071, 810, 900, 21.90}, {2072, 811, 420, 27.50}, {2073, 812, 300, 18.40}};
  int ordem = 0;
  for (const Nota& n : notas) {
    const double total = std::round(n.quantidade * n.preco * 100) / 100;
    const int cliente = clientes.empty() ? 0 : clientes[static_cast<size_t>(ordem) % clientes.size()];
    c.ExecuteWith("INSERT INTO TALVO_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                  "DATA_EMISSAO, DATA_ENTREGA, SITUACAO, EXPEDIDO, SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, CODIGO_MODALIDADE_FRETE, VALOR_TOTAL) "
                  "VALUES (:s, 4, :s, :c, :d, :d + 1, 'F', 1, 71, :o, 1, 1, 0, :v)",
                  {{"s", n.seq}, {"c", cliente}, {"d", hoje - 4}, {"o", ++ordem}, {"v", total}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA, "
                  "NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO, DATA_EMISSAO, "
                  "VALOR_TOTAL, TIPO_DOCUMENTO) VALUES (:s, 4, :s, :n, '1', '55', 'D', 1, :d, :v, 1)",
                  {{"s", n.seq}, {"n", n.numero}, {"d", hoje - 3}, {"v", total}});
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE, "
                  "DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
                  "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, SITUACAO, ORIGEM, VALOR_TOTAL, PESO_BRUTO, "
                  "ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO) "
                  "VALUES (:s, 4, :n, '1', 'NF', :d, :d, :c, 71, :s, 1, 1, 'F', 'A', :v, :p, :s, UPPER(:u), :d)",
                  {{"s", n.seq}, {"n", n.numero}, {"d", hoje - 3}, {"c", cliente}, {"v", total},
                   {"p", n.quantidade * 1.02}, {"u", user}});
  }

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
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET USUARIO_CRIACAO = UPPER(:u), DATA_CRIACAO = DATA_EMISSAO "
                "WHERE USUARIO_CRIACAO IS NULL",
                {{"u", user}});
  c.Execute("UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO = '1502600000' || LPAD(ID_NOTA_FISCAL, 5, '0'), "
            "DATA_AUTORIZACAO = DATA_EMISSAO + 0.4 WHERE SITUACAO IN ('A', 'C') AND PROTOCOLO IS NULL");
  c.ExecuteWith("UPDATE TALVO_NFE.NOTA_FISCAL SET PROTOCOLO_CANCELAMENTO = '1502600001' || LPAD(ID_NOTA_FISCAL, 5, '0'), "
                "DATA_CANCELAMENTO = DATA_EMISSAO + 0.6, USUARIO_CANCELAMENTO = UPPER(:u) WHERE SITUACAO = 'C'",
                {{"u", user}});

  // A merchant on load list 3: the client of its first note also sells as the
  // order's agent, with a commission of composition "R".
  c.Execute("INSERT INTO TALVO_FIN.TIPO_COMISSAO (ID_TIPO_COMISSAO, DESCRICAO, COMPOSICAO) "
            "SELECT 9911, 'Marchant - revenda própria', 'R' FROM DUAL "
            "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'R')");
  c.Execute("INSERT INTO TALVO_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, ID_TIPO_COMISSAO) "
            "SELECT 9911, CL.ID_ENTIDADE, CL.RAZAO_SOCIAL, "
            "       (SELECT MIN(ID_TIPO_COMISSAO) FROM TALVO_FIN.TIPO_COMISSAO WHERE COMPOSICAO = 'R') "
            "  FROM TALVO_MAT.NOTA_SAIDA NS JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = 2001 AND CL.ID_ENTIDADE IS NOT NULL");
  c.Execute("UPDATE TALVO_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 9911 "
            "WHERE SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM TALVO_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2001) "
            "  AND EXISTS (SELECT 1 FROM TALVO_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = 9911)");

  // A CT-e trip that carries the first note of load list 3.
  c.Execute("INSERT INTO TALVO_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, DOCUMENTO_MANUAL) "
            "VALUES (1, 'Frete de venda', 0)");
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE_VIAGEM (ID_CTE_VIAGEM, CODIGO_EMPRESA, DATA_VIAGEM, SITUACAO) "
                "VALUES (1, 1, :d, 'A')",
                {{"d", hoje}});
  c.ExecuteWith("INSERT INTO TALVO_FIS.CTE (ID_CTE, CODIGO_EMPRESA, SERIE, NUMERO_DOCUMENTO, SITUACAO, "
                "ID_CATEGORIA_CTE, DATA_EMISSAO, VALOR_TOTAL_CARGA, VALOR_PRESTACAO_SERVICO_TOTAL, FECHADO, "
                "USUARIO_CRIACAO) VALUES (1, 1, '1', 3101, 'D', 1, :d, 32850, 1850, 1, UPPER(:u))",
                {{"d", hoje}, {"u", user}});
  c.Execute("INSERT INTO TALVO_FIS.CTE_VIAGEM_PEDIDO (ID_CTE_VIAGEM_PEDIDO, ID_CTE_VIAGEM, ID_CTE, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_NOTA_SAIDA) SELECT 1, 1, 1, NS.SEQUENCIAL_PEDIDO, NS.SEQUENCIAL_NOTA_SAIDA "
            "FROM TALVO_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = 2001");
}

// The e-document parameters of the other demo companies: company 2 sends
// through the document-manager service, which scripts/demo starts on
// loopback port 18095 (talvo-fake-edoc); company 4 keeps the engine in
// process and prints its invoices on forms.
static void SeedParametrosEdoc(db::Connection& c) {
  c.Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE, EDOC_HOST, "
            "EDOC_PORTA, EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR, QTD_DIAS_NOTIFICACAO) "
            "VALUES (2, 'M', 2, '127.0.0.1', 18095, 'SERRAAZUL', 'edoc', 'demo', '|', 30)");
  c.Execute("INSERT INTO TALVO_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, IDENTIFICACAO_AMBIENTE_NFE) "
            "SELECT 4, 'N', 2 FROM DUAL WHERE EXISTS (SELECT 1 FROM TALVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4)");
  c.Execute("UPDATE TALVO_NFE.PARAMETROS SET EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
}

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
      {"22333444000172", "283456789", "MS", "1", "SUPERMERCADO BOA COMPRA LTDA", "AV AFONSO PENA", "2440", "CENTRO",
       "5002704", "CAMPO GRANDE", "79002075"},
      {"33444555000163", "283987654", "MS", "0", "ACOUGUE DOIS IRMAOS ME", "R HAYEL BON FAKER", "1115",
       "JARDIM AMERICA", "5003702", "DOURADOS", "79824030"},
  };
  for (const Cache& l : linhas)
    c.ExecuteWith("INSERT INTO TALVO.CACHE_CADASTRO (CNPJ, UF, XML) VALUES (:cnpj, :uf, :xml)",
                  {{"cnpj", l.cnpj},
                   {"uf", l.uf},
                   {"xml", RetornoCadastro(l.cnpj, l.ie, l.uf, l.situacao, l.nome, l.rua, l.numero, l.bairro, l.cMun,
                                           l.cidade, l.cep)}});
  SeedParametrosEdoc(c);
  SeedGerenciadorEdoc(c, user);
}

}  // namespace database::demo
