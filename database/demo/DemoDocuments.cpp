// Electronic documents and the taxpayer-registry cache.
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
}

}  // namespace database::demo
