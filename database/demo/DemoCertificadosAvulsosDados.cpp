// The demo's stand-alone invoices of company 1 for the sanitary certificates
// closed by a block, one for each firm's form, all invoiced a few days ago
// with their NF-e authorised (origin "A", as a typed invoice's), so that the
// manager's NF-e page offers "Certificados" for each:
//   4310 KXTBeef: ten cuts, a full item page (an observation goes on to a second page);
//   4311 LRWAlimentos: four cuts;
//   4312 Tarumbo: five cuts, with the brand "BOI DO PANTANAL";
//   4313 Pelundo, edible form: three cuts;
//   4314 Pelundo, inedible form: tallow and bone meal;
//   4315 Cordeva: six cuts;
//   4316 Ostreva: four cuts.
// The plants' SIF numbers of the Tarumbo and Pelundo forms are the
// installation's SIF_TARUMBO and SIF_PELUNDO. Which certificate the dialog
// prints is the configured one (TALVO.CONFIG_TALVO.IMPRIME_CERTIFICADO_INSPECAO).
#include <cmath>
#include <string>
#include <vector>

#include "database/demo/DemoParts.h"

namespace database::demo {

namespace {

struct Produto {
  int id;
  const char *codigo, *descricao, *certificado, *embalagem;
  int comestivel;
};
const Produto kProdutos[] = {
    {884301, "84301", "Picanha bovina resfriada", "CARNE BOVINA RESFRIADA - PICANHA", "CAIXAS", 1},
    {884302, "84302", "Contrafilé bovino resfriado", "CARNE BOVINA RESFRIADA - CONTRAFILE", "CAIXAS", 1},
    {884303, "84303", "Alcatra bovina resfriada", "CARNE BOVINA RESFRIADA - ALCATRA", "CAIXAS", 1},
    {884304, "84304", "Maminha bovina resfriada", "CARNE BOVINA RESFRIADA - MAMINHA", "CAIXAS", 1},
    {884305, "84305", "Fraldinha bovina resfriada", "CARNE BOVINA RESFRIADA - FRALDINHA", "CAIXAS", 1},
    {884306, "84306", "Cupim bovino congelado", "CARNE BOVINA CONGELADA - CUPIM", "CAIXAS", 1},
    {884307, "84307", "Acém bovino congelado", "CARNE BOVINA CONGELADA - ACEM", "CAIXAS", 1},
    {884308, "84308", "Patinho bovino congelado", "CARNE BOVINA CONGELADA - PATINHO", "CAIXAS", 1},
    {884309, "84309", "Fígado bovino congelado", "MIUDO BOVINO CONGELADO - FIGADO", "CAIXAS", 1},
    {884310, "84310", "Língua bovina congelada", "MIUDO BOVINO CONGELADO - LINGUA", "CAIXAS", 1},
    {884311, "84311", "Sebo bovino industrial", "SEBO BOVINO INDUSTRIAL", "SACOS", 0},
    {884312, "84312", "Farinha de osso", "FARINHA DE OSSO CALCINADO", "SACOS", 0},
};

struct Nota {
  int numero;
  int diasAtras;
  const char* marca;
  std::vector<int> produtos;  // indexes into kProdutos
};

}  // namespace

void SeedCertificadosAvulsosDados(db::Connection& c, const std::string& user) {
  for (const Produto& p : kProdutos)
    c.ExecuteWith("INSERT INTO TALVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, DESCRICAO_CERTIFICADO,"
                  " ESPECIE_VOLUMES, UNIDADE_MEDIDA, TIPO_UNIDADE_MEDIDA, PESO_LIQUIDO, ATIVO, COMESTIVEL)"
                  " VALUES (:i, :c, :d, :e, :v, 'KG', 'P', 1, 1, :k)",
                  {{"i", p.id}, {"c", std::string(p.codigo)}, {"d", std::string(p.descricao)},
                   {"e", std::string(p.certificado)}, {"v", std::string(p.embalagem)}, {"k", p.comestivel}});
  c.Execute("UPDATE TALVO.CONFIG_TALVO SET SIF_TARUMBO = '2471', SIF_PELUNDO = '3582'");

  const Nota notas[] = {
      {4310, 6, nullptr, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {4311, 6, nullptr, {0, 2, 4, 8}},
      {4312, 5, "BOI DO PANTANAL", {1, 3, 5, 7, 9}},
      {4313, 5, nullptr, {0, 1, 6}},
      {4314, 4, nullptr, {10, 11}},
      {4315, 4, nullptr, {0, 1, 2, 3, 6, 7}},
      {4316, 3, nullptr, {2, 4, 5, 8}},
  };
  const double hoje = Hoje(c);
  for (const Nota& n : notas) {
    const int64_t chave = 870000 + n.numero;
    const double emissao = hoje - n.diasAtras;
    double peso = 0, valor = 0;
    int volumes = 0, item = 0;
    for (int k : n.produtos) {
      const Produto& p = kProdutos[k];
      ++item;
      const int quantidade = 4 + 3 * item;          // boxes or bags
      const double pesoItem = 18.5 * quantidade + item;  // kg
      const double unitario = p.comestivel ? 24.9 + item : 3.2;
      const double total = std::round(pesoItem * unitario * 100) / 100;
      peso += pesoItem;
      valor += total;
      volumes += quantidade;
      c.ExecuteWith("INSERT INTO TALVO_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA,"
                    " CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL,"
                    " CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ICMS, IPI, IPI_VALOR)"
                    " VALUES (:i, :k, :c, :d, 'KG', :q, :p, :v, :t, '5101', '000', 12, 0, 0)",
                    {{"i", chave * 100 + item}, {"k", chave}, {"c", std::string(p.codigo)},
                     {"d", std::string(p.descricao)}, {"q", quantidade}, {"p", pesoItem}, {"v", unitario},
                     {"t", total}});
    }
    valor = std::round(valor * 100) / 100;
    c.ExecuteWith("INSERT INTO TALVO_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SERIE, ESPECIE,"
                  " SITUACAO, ORIGEM, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, TIPO_FRETE, CODIGO_NATUREZA_OPERACAO,"
                  " DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, QUANTIDADE_VOLUMES,"
                  " ESPECIE_VOLUMES, MARCA, ID_NOTA_FISCAL, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :n, '1', 'NF', 'I', 'M', MIN(CODIGO_CLIENTE), 1, 'C', '5101', :d, :d, :v, :v,"
                  " :p, :p + :b, :q, 'CAIXAS', :m, :k, UPPER(:u), :d FROM TALVO_FIN.CLIENTE",
                  {{"k", chave}, {"n", n.numero}, {"d", emissao}, {"v", valor}, {"p", peso}, {"b", volumes * 0.5},
                   {"q", volumes}, {"m", n.marca ? db::Value(std::string(n.marca)) : db::Value()}, {"u", user}});
    c.ExecuteWith("INSERT INTO TALVO_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SEQUENCIAL_NOTA_SAIDA,"
                  " SEQUENCIAL_NOTA, NUMERO_DOCUMENTO, SERIE_DOCUMENTO, MODELO_DOCUMENTO, SITUACAO, FORMA_EMISSAO,"
                  " DATA_EMISSAO, VALOR_TOTAL, TIPO_DOCUMENTO, ORIGEM, NOME_DEST, ID_ENTIDADE_DEST, PROTOCOLO,"
                  " DATA_AUTORIZACAO, USUARIO_CRIACAO, DATA_CRIACAO)"
                  " SELECT :k, 1, :k, :k, :n, '1', '55', 'A', 1, :d, :v, 1, 'A', CL.RAZAO_SOCIAL, CL.CODIGO_CLIENTE,"
                  " :protocolo, :d + 0.4, UPPER(:u), :d FROM TALVO_MAT.NOTA_SAIDA NS"
                  " JOIN TALVO_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE WHERE NS.SEQUENCIAL_NOTA_SAIDA = :k",
                  {{"k", chave}, {"n", n.numero}, {"d", emissao}, {"v", valor},
                   {"protocolo", "150260000" + std::to_string(chave)}, {"u", user}});
  }
  // Their NF-e as the authority accepts them, as the other seeds' notes.
  SeedNFeAutoridade(c, "NF.SEQUENCIAL_NOTA_SAIDA BETWEEN 874310 AND 874316");
}

}  // namespace database::demo
