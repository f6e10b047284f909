// How company 1's titles are paid: the banks that send electronic payments
// (Bradesco in its "CNAB 240" layout) and one that does not, the INSS payment
// codes, supplier 7002 with its Itaú account and PIX key, and its title
// NF-7002-91 with three payment modalities, one of them rejected by the bank,
// so what the rejected row covered is open again. The favoured party's CPF/CNPJ
// is checked. Banco do Brasil, Itaú, Bradesco and SICOOB slips have a default bar-code
// type, and SICOOB its cheque positions.
// Banrisul, Safra, Sofisa and SICOOB keep their payment kinds, DOC purposes,
// service-type complements and TED purposes in the database.
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "database/demo/DemoParts.h"

namespace database::demo {

void SeedModalidadesPagar(db::Connection& c, const std::string& user) {
  const double hoje = Hoje(c);
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET VALIDAR_CNPJ_CPF = 1");
  for (auto [codigo, nome, leiaute] : {std::tuple{1, "Banco do Brasil S.A.", "CNAB 240"},
                                       std::tuple{33, "Banco Santander S.A.", "CNAB 240"},
                                       std::tuple{237, "Banco Bradesco S.A.", "CNAB 240"},
                                       std::tuple{341, "Itaú Unibanco S.A.", "SISPAG"},
                                       std::tuple{356, "Banco Real S.A.", "CNAB 240"},
                                       std::tuple{409, "Unibanco S.A.", "CNAB 240"},
                                       std::tuple{745, "Banco Citibank S.A.", "CNAB 240"},
                                       std::tuple{41, "Banco do Estado do Rio Grande do Sul S.A.", "CNAB 240"},
                                       std::tuple{422, "Banco Safra S.A.", "CNAB 240"},
                                       std::tuple{637, "Banco Sofisa S.A.", "CNAB 240"},
                                       std::tuple{756, "Banco Cooperativo Sicoob S.A.", "CNAB 240"},
                                       std::tuple{104, "Caixa Econômica Federal", ""}}) {
    c.ExecuteWith("INSERT INTO TALVO_FIN.BANCO (CODIGO_BANCO, NOME) SELECT :b, :n FROM DUAL "
                  "WHERE NOT EXISTS (SELECT 1 FROM TALVO_FIN.BANCO WHERE CODIGO_BANCO = :b)",
                  {{"b", codigo}, {"n", nome}});
    // Caixa is a bank of the registry that sends no electronic payment.
    c.ExecuteWith("UPDATE TALVO_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = :r, LEIAUTE_PAGFOR = :l "
                  "WHERE CODIGO_BANCO = :b",
                  {{"b", codigo},
                   {"r", *leiaute ? db::Value(1) : db::Value()},
                   {"l", *leiaute ? db::Value(leiaute) : db::Value()}});
  }
  for (auto [id, codigo, descricao] :
       {std::tuple{1, 2100, "Empresas em Geral CNPJ"}, std::tuple{2, 2003, "Empresas Optantes pelo SIMPLES - CNPJ"},
        std::tuple{3, 2208, "Empresas em Geral - CEI"},
        std::tuple{4, 1007, "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
        std::tuple{5, 2631, "Contribuição retida sobre NF/Fatura da Empresa Prestadora de Serviço - CNPJ"}})
    c.ExecuteWith("INSERT INTO TALVO_RH.PARAMETRO_PAGAMENTO_INSS (ID_PARAMETRO_PAGAMENTO_INSS, CODIGO, DESCRICAO) "
                  "VALUES (:i, :c, :d)",
                  {{"i", id}, {"c", codigo}, {"d", descricao}});

  // The carrier is paid into its Itaú account, or by PIX to its CNPJ.
  c.Execute("UPDATE TALVO_MAT.FORNECEDOR SET CODIGO_BANCO = 341, CODIGO_AGENCIA = '0912', DIGITO_AGENCIA = '1', "
            "CONTA_CORRENTE_FORNECEDOR = '44120', DIGITO_CONTA_CORRENTE = '7', TIPO_CONTA = 1, TIPO_CHAVE = '03', "
            "CHAVE_PIX = '22333444000343' WHERE CODIGO_FORNECEDOR = 7002");

  // NF-7002-91: 3 000,00 of which 800,00 went by Itaú credit and was paid, 700,00 by a Bradesco slip the bank
  // rejected and 500,00 by a Banco do Brasil DOC still at the bank: 1 700,00 is not covered.
  c.ExecuteWith(
      "INSERT INTO TALVO_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
      "SEQUENCIAL_ESPECIE_TITULO, NUMERO_TITULO, NUMERO_TITULO_BANCO, CODIGO_FORNECEDOR, ORIGEM, CODIGO_INDICE, "
      "VALOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, USUARIO_CRIACAO, "
      "DATA_CRIACAO, MODALIDADE_PAGAMENTO, TIPO_DESCONTO, VALOR_CARTEIRA) VALUES (9021, 1, 1, 20, 'NF-7002-91', '.', "
      "7002, 'D', 1, 3000, :emissao, :vencimento, :vencimento, 'N', UPPER(:u), :emissao, '00', 'P', 1700)",
      {{"emissao", hoje - 5}, {"vencimento", hoje + 20}, {"u", user}});
  struct Linha {
    int id;
    int banco;
    const char* modalidade;
    const char* descricao;
    double valor;
    const char* retorno;  // the bank's answer, "" none yet
  };
  const Linha linhas[] = {{11, 341, "01", "CRÉDITO EM CONTA CORRENTE NO ITAÚ", 800, "O"},
                          {12, 237, "31", "Pagamento de Títulos de Outros Bancos", 700, "R"},
                          {13, 1, "03", "DOC/TED - Documento de Crédito", 500, ""}};
  for (const Linha& l : linhas) {
    c.ExecuteWith("INSERT INTO TALVO_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, "
                  "VALOR, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE, CODIGO_BANCO_MODALIDADE, CODIGO_BANCO_FORNECEDOR, "
                  "CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, "
                  "DIGITO_CONTA_FORNECEDOR, RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO, "
                  "FINALIDADE_DOC, CODIGO_INDICE, PAGAMENTO_FGTS, VALOR_RECEITA_BRUTA_ACUMULADA, VALOR_OUTRAS_ENTIDADES) "
                  "VALUES (:id, 9021, :v, :m, :d, :b, 341, '0912', '1', '44120', '7', 'Transportes Boa Viagem Ltda', "
                  "'J', '22333444000343', '20', 1, 0, 0, 0)",
                  {{"id", l.id}, {"v", l.valor}, {"m", l.modalidade}, {"d", l.descricao}, {"b", l.banco}});
    if (*l.retorno)
      c.ExecuteWith("INSERT INTO TALVO_FIN.ITEM_PAGAMENTO_ELETRONICO (ID_ITEM_PAGAMENTO_ELETRONICO, "
                    "ID_PAGAMENTO_ELETRONICO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) "
                    "VALUES (:id, 2, 9021, :id, :r)",
                    {{"id", l.id}, {"r", l.retorno}});
  }
  // The rows a clerk adds take their keys after the demo's (1 to 13).
  while (c.QueryValue("SELECT TALVO_FIN.SQ_TITULO_PAGAR_MODALIDADE.NEXTVAL FROM DUAL").AsInteger() < 13) {
  }

  // The kinds of the banks whose pages list them from the database, and their purposes.
  const std::tuple<int, const char*, const char*> modalidades[] = {
      {41, "01", "Crédito em Conta Corrente"},
      {41, "03", "DOC"},
      {41, "05", "Crédito em Conta Poupança"},
      {41, "10", "Ordem de Pagamento"},
      {41, "11", "Pagamento de Contas e Tributos com Código de Barras"},
      {41, "16", "DARF Normal"},
      {41, "17", "GPS - Guia da Previdência Social"},
      {41, "18", "DARF Simples"},
      {41, "30", "Liquidação de Títulos do Próprio Banco"},
      {41, "31", "Pagamento de Títulos de Outros Bancos"},
      {41, "41", "TED - Outra Titularidade"},
      {41, "43", "TED - Mesma Titularidade"},
      {41, "45", "PIX Transferência"},
      {422, "CC", "Crédito em Conta Corrente"},
      {422, "DOC", "DOC"},
      {422, "TED", "TED"},
      {422, "CHQ", "Cheque Administrativo"},
      {422, "CAB", "Liquidação de Títulos Safra"},
      {422, "COB", "Liquidação de Títulos de Outros Bancos"},
      {637, "01", "Crédito em Conta Corrente"},
      {637, "03", "DOC"},
      {637, "11", "Pagamento de Contas e Tributos com Código de Barras"},
      {637, "16", "DARF Normal"},
      {637, "17", "GPS - Guia da Previdência Social"},
      {637, "30", "Liquidação de Títulos do Próprio Banco"},
      {637, "31", "Pagamento de Títulos de Outros Bancos"},
      {637, "41", "TED - Outra Titularidade"},
      {637, "45", "PIX Transferência"},
      {637, "47", "PIX QR Code"},
      {756, "01", "Crédito em Conta Corrente"},
      {756, "03", "DOC"},
      {756, "05", "Crédito em Conta Poupança"},
      {756, "11", "Pagamento de Contas e Tributos com Código de Barras"},
      {756, "16", "DARF Normal"},
      {756, "17", "GPS - Guia da Previdência Social"},
      {756, "18", "DARF Simples"},
      {756, "30", "Liquidação de Títulos do Próprio Banco"},
      {756, "31", "Pagamento de Títulos de Outros Bancos"},
      {756, "41", "TED - Outra Titularidade"},
      {756, "43", "TED - Mesma Titularidade"}};
  for (const auto& [banco, codigo, descricao] : modalidades)
    c.ExecuteWith("INSERT INTO TALVO_FIN.MODALIDADE_PAGTO_BANCO (CODIGO_BANCO, MODALIDADE_PAGAMENTO, DESCRICAO_MODALIDADE) "
                  "VALUES (:b, :m, :d)",
                  {{"b", banco}, {"m", codigo}, {"d", descricao}});
  // The purposes a new row takes (DOC 20 on an account kind, 3 on a slip or tax; service 01; TED 5).
  for (int banco : {41, 422, 637, 756}) {
    for (auto [codigo, descricao] : {std::pair{"01", "Crédito em Conta Corrente"}, std::pair{"3", "Pagamento de Títulos"},
                                     std::pair{"20", "Pagamento a Fornecedores"}})
      c.ExecuteWith("INSERT INTO TALVO_FIN.FINALIDADE_DOC_PAGTO_BANCO (CODIGO_BANCO, FINALIDADE_DOC, "
                    "DESCRICAO_FINALIDADE_DOC) VALUES (:b, :c, :d)",
                    {{"b", banco}, {"c", codigo}, {"d", descricao}});
    for (auto [codigo, descricao] : {std::pair{"01", "Pagamento a Fornecedores"}, std::pair{"02", "Pagamento de Salários"}})
      c.ExecuteWith("INSERT INTO TALVO_FIN.COMP_TIPO_SERVICO_PAGTO_BANCO (CODIGO_BANCO, COMP_TIPO_SERVICO, "
                    "DESCRICAO_COMP_TIPO_SERVICO) VALUES (:b, :c, :d)",
                    {{"b", banco}, {"c", codigo}, {"d", descricao}});
    for (auto [codigo, descricao] : {std::pair{"5", "Pagamento a Fornecedores"}, std::pair{"10", "Crédito em Conta"}})
      c.ExecuteWith("INSERT INTO TALVO_FIN.FINALIDADE_TED_PAGTO_BANCO (CODIGO_BANCO, FINALIDADE_TED, "
                    "DESCRICAO_FINALIDADE_TED) VALUES (:b, :c, :d)",
                    {{"b", banco}, {"c", codigo}, {"d", descricao}});
  }

  // SICOOB prints its cheques at these lines and columns.
  c.Execute("UPDATE TALVO_FIN.BANCO SET QUANTIDADE_LINHAS = 22, LARGURA = 80, LINHA_VALOR = 2, COLUNA_VALOR = 58, "
            "LINHA_EXTENSO1 = 5, COLUNA_EXTENSO1 = 12, LINHA_EXTENSO2 = 7, COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 9, "
            "COLUNA_NOMINAL = 6, LINHA_DATA = 11, COLUNA_DATA = 34, LINHA_ANO = 11, COLUNA_ANO = 62, QUANTIDADE_CHEQUES = 1 "
            "WHERE CODIGO_BANCO = 756");

  // The slips of Banco do Brasil, Itaú, Bradesco and SICOOB are cut by a default bar-code type of each: the
  // interbank bar code (44) and its typed line (47) into bank, currency, check digit, factor, amount and
  // free field (the line's free field in its three pieces).
  struct Peca {
    int tipo;
    const char* campo;
    const char* descricao;
    int posicao, tamanho;
  };
  const Peca pecas[] = {{0, "CODIGO_BANCO", "Banco", 1, 3},           {0, "MOEDA", "Moeda", 4, 1},
                        {0, "DIGITO_CODIGO_BARRA", "Dígito Geral", 5, 1}, {0, "FATOR_VENCIMENTO", "Fator Vencimento", 6, 4},
                        {0, "VALOR_DOCUMENTO", "Valor", 10, 10},       {0, "CAMPO_LIVRE", "Campo Livre", 20, 25},
                        {1, "CODIGO_BANCO", "Banco", 1, 3},           {1, "MOEDA", "Moeda", 4, 1},
                        {1, "CAMPO_LIVRE", "Campo Livre", 5, 5},       {1, "CAMPO_LIVRE", "Campo Livre", 11, 10},
                        {1, "CAMPO_LIVRE", "Campo Livre", 22, 10},     {1, "DIGITO_CODIGO_BARRA", "Dígito Geral", 33, 1},
                        {1, "FATOR_VENCIMENTO", "Fator Vencimento", 34, 4}, {1, "VALOR_DOCUMENTO", "Valor", 38, 10}};
  int tipo = 0, sequencial = 0;
  for (auto [banco, descricao] : {std::tuple{1, "Cobrança Banco do Brasil"}, std::tuple{341, "Cobrança Itaú"},
                                  std::tuple{237, "Cobrança Bradesco"}, std::tuple{756, "Cobrança Sicoob"}}) {
    ++tipo;
    c.ExecuteWith("INSERT INTO TALVO_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                  "VALUES (:t, :b, :d, 1)",
                  {{"t", tipo}, {"b", banco}, {"d", descricao}});
    int ordem[2] = {0, 0};
    for (const Peca& p : pecas)
      c.ExecuteWith("INSERT INTO TALVO_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, TIPO, ORDEM, "
                    "NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO) VALUES (:s, :t, :k, :o, :c, :d, :p, :n)",
                    {{"s", ++sequencial}, {"t", tipo}, {"k", p.tipo}, {"o", ++ordem[p.tipo]}, {"c", p.campo},
                     {"d", p.descricao}, {"p", p.posicao}, {"n", p.tamanho}});
  }
  // A type a clerk adds takes its key after the demo's.
  while (c.QueryValue("SELECT TALVO_FIN.SQ_TIPO_CODBAR.NEXTVAL FROM DUAL").AsInteger() < tipo) {
  }
  while (c.QueryValue("SELECT TALVO_FIN.SQ_CONFIG_BOLETO.NEXTVAL FROM DUAL").AsInteger() < sequencial) {
  }
}

}  // namespace database::demo
