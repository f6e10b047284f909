// The taxpayer registry query of the fake authority (CadConsultaCadastro4, ConsCad 2.00).
// Its registry (the numbers tests and the demo ask for):
//   11222333000181 SP  one registration, active          -> 111
//   44555666000199 SP  one registration, inactive        -> 111 (cSit 0)
//   77888999000155 MG  two registrations, the first inactive with another IE, the second
//                      active                            -> 112
//   55666777000110 SP  one active registration whose town reads "-" (code 3550308) -> 111
//   22333444000102 SP  112 without any registration block
//   any other number                                     -> 259 (not a taxpayer)
#include <libxml/tree.h>

#include <map>
#include <string>
#include <vector>

#include "FakeSefaz.h"
#include "platform/fiscal/XmlSupport.h"

namespace fiscal::test {

namespace {

struct Registration {
  std::string ie, cSit, nome, fantasia, lgr, nro, bairro, cMun, xMun, cep;
};

struct Taxpayer {
  std::string uf;
  std::string cStat;  // forced status; empty: by the number of registrations
  std::vector<Registration> regs;
};

const std::map<std::string, Taxpayer>& registry() {
  static const std::map<std::string, Taxpayer> r = {
      {"11222333000181",
       {"SP", "",
        {{"110042490114", "1", "FRIGORIFICO EXEMPLO LTDA", "FRIGO EXEMPLO", "RUA DAS ACACIAS", "100",
          "CENTRO", "3550308", "SAO PAULO", "01001000"}}}},
      {"44555666000199",
       {"SP", "",
        {{"330011223344", "0", "COMERCIO BAIXADO &amp; CIA LTDA", "", "AV BRASIL", "2000", "JARDIM",
          "3509502", "CAMPINAS", "13010000"}}}},
      {"77888999000155",
       {"MG", "",
        {{"0012345670011", "0", "TRANSPORTES SERRA LTDA", "SERRA ANTIGA", "RUA VELHA", "1", "CENTRO",
          "3106200", "BELO HORIZONTE", "30110000"},
         {"0012345670099", "1", "TRANSPORTES SERRA LTDA", "SERRA", "AV AFONSO PENA", "500",
          "FUNCIONARIOS", "3106200", "BELO HORIZONTE", "30130000"}}}},
      {"55666777000110",
       {"SP", "",
        {{"220033445566", "1", "AGROPECUARIA BOA VISTA LTDA", "", "ESTRADA MUNICIPAL KM 5", "SN",
          "ZONA RURAL", "3550308", "-", "08000000"}}}},
      {"22333444000102", {"SP", "112", {}}}};
  return r;
}

std::string cadastro(FakeSefaz& s, const std::string& msg) {
  XmlDoc d = parseXml(msg, "ConsCad");
  if (!validateAgainst(d.get(), s.schemaDir() + "/consCad_v2.00.xsd").empty())
    throw std::runtime_error("ConsCad fora do esquema");
  xmlNode* inf = findElement(xmlDocGetRootElement(d.get()), "infCons");
  const std::string uf = textOf(inf, "UF");
  std::string tag = "CNPJ", numero = textOf(inf, "CNPJ");
  if (numero.empty()) { tag = "CPF"; numero = textOf(inf, "CPF"); }
  if (numero.empty()) { tag = "IE"; numero = textOf(inf, "IE"); }
  auto it = registry().find(numero);
  std::string cStat, xMotivo, blocks;
  if (it == registry().end() || it->second.uf != uf) {
    cStat = "259";
    xMotivo = "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF";
  } else {
    const Taxpayer& t = it->second;
    cStat = !t.cStat.empty() ? t.cStat : t.regs.size() > 1 ? "112" : "111";
    xMotivo = cStat == "111" ? "Consulta cadastro com uma ocorrência"
                             : "Consulta cadastro com mais de uma ocorrência";
    for (const Registration& r : t.regs)
      blocks += "<infCad><IE>" + r.ie + "</IE><CNPJ>" + numero + "</CNPJ><UF>" + uf + "</UF><cSit>" +
                r.cSit + "</cSit><indCredNFe>1</indCredNFe><indCredCTe>4</indCredCTe><xNome>" + r.nome +
                "</xNome>" + (r.fantasia.empty() ? "" : "<xFant>" + r.fantasia + "</xFant>") +
                "<xRegApur>NORMAL - REGIME PERIÓDICO DE APURAÇÃO</xRegApur><CNAE>4634601</CNAE>"
                "<dIniAtiv>2001-04-02</dIniAtiv><ender><xLgr>" + r.lgr + "</xLgr><nro>" + r.nro +
                "</nro><xBairro>" + r.bairro + "</xBairro><cMun>" + r.cMun + "</cMun><xMun>" + r.xMun +
                "</xMun><CEP>" + r.cep + "</CEP></ender></infCad>";
  }
  s.note("cadastro-" + cStat);
  return std::string("<retConsCad xmlns=\"") + kNFeNamespace +
         "\" versao=\"2.00\"><infCons><verAplic>FAKE</verAplic><cStat>" + cStat + "</cStat><xMotivo>" +
         xMotivo + "</xMotivo><UF>" + uf + "</UF><" + tag + ">" + numero + "</" + tag +
         "><dhCons>" + FakeSefaz::now() + "</dhCons><cUF>" +
         (uf == "MG" ? "31" : "35") + "</cUF>" + blocks + "</infCons></retConsCad>";
}

}  // namespace

void installCadastroServices(FakeSefaz& s) {
  s.addService("CadConsultaCadastro4", [&s](const std::string& m) { return cadastro(s, m); });
}

}  // namespace fiscal::test
